#include "objects/enemies/MubGel.h"

#include "core/Global.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Wander.h"

namespace {

// clang-format off
constexpr WalkerStart kSlimes[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size           dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Gel  ", 3.0f,  10,   30,    2,     0,    1,     0,  FixedSize(10), 1.0f, 1,  0,    0,     0,   0,   0},
    WalkerStart{"Mub  ", 0.5f,  50,   100,   10,    0,    1,     0,  HeroSized(),   1.0f, 2,  3,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitGel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kSlimes);
    StepFromDirection(s);
}

void InitMub(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kSlimes);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kHopping = 0;
constexpr int16 kPausing = 1;
constexpr int16 kPauseFrames = 60;

// A slime hops, pauses a second, and hops on in a new direction: the
// pause's end hands WanderSprite a finished walk, so it picks anew.
void HopOrPause(int Index) {
    if (Sprites(Index).Stage == kHopping) {
        const Sprite& w = Sprites(Index);
        WanderSprite(4, Index, w.WalkRange, w.WalkBase, 0);
        Sprite& s = Sprites(Index);
        if (s.Counter == s.MaxCount) {
            s.Stage = kPausing;
            s.Counter = 0;
        }
    } else if (Sprites(Index).Stage == kPausing) {
        Sprite& s = Sprites(Index);
        s.Counter = static_cast<int16>(s.Counter + 1);
        if (s.Counter == kPauseFrames) {
            s.Stage = kHopping;
            s.Counter = s.MaxCount;
        }
    }
}

// One unhurt frame: hop or pause, animate, draw and paint the hit box.
void SlimeStep(int Index, const Table<Handle, 2>& images, int margin) {
    HopOrPause(Index);
    Sprite& s = Sprites(Index);
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    DrawEnemy(Index, images(s.Frame), margin);
}

}  // namespace

// A Gel has no hurt state: one point of health, so any hit is its kill.
void UpdateGel(int Index) { SlimeStep(Index, GelImages, 5); }

// A Mub survives its first hit, is knocked back and splits into two Gels.
void UpdateMub(int Index) {
    if (Sprites(Index).Hurt == 0) {
        SlimeStep(Index, MubImages, 0);
    } else {
        HurtSprite(Index, MubImages(Sprites(Index).Frame), ColorRgb(124, 124, 124), 2, 0);
    }
}
