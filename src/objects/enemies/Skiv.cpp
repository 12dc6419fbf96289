#include "objects/enemies/Skiv.h"

#include "core/Global.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Wander.h"

namespace {

// clang-format off
constexpr WalkerStart kSkiv[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Skiv ", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 2.0f, 2,  2,    0,     0,   30,  1},
};
// clang-format on

}  // namespace

void InitSkiv(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kSkiv);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kHopCycle = 45;
constexpr int kWider = 3;  // the picture reaches past the hit box on each side

// The bob of a Skiv flying east or west: the vertical step for the hop
// cycle's position, each row overriding the one before.
struct Bob {
    bool above;  // Counter2 > from, else Counter2 <= from
    int16 from;
    float moveY;
};
constexpr Bob kBob[] = {{false, 23, -2}, {false, 19, -5}, {true, 26, 2}, {true, 30, 5}};

void Hop(Sprite& s) {
    if (s.Direction != kEast && s.Direction != kWest) {
        s.Counter2 = 0;  // north or south: no bob, and the next cycle starts afresh
        return;
    }
    s.MoveY = 0;
    s.Counter2 = static_cast<int16>(s.Counter2 + 1);
    if (s.Counter2 == s.MaxCount2 + 1) s.Counter2 = 1;
    for (const Bob& b : kBob)
        if (b.above ? s.Counter2 > b.from : s.Counter2 <= b.from) s.MoveY = b.moveY;
}

}  // namespace

void UpdateSkiv(int Index) {
    if (Sprites(Index).Hurt != 0) {
        const Sprite& s = Sprites(Index);
        HurtSprite(Index, SkivImages(s.Frame2, s.Frame), ColorRgb(104, 136, 255), 3, 0);
        return;
    }
    {
        const Sprite& w = Sprites(Index);
        WanderSprite(4, Index, w.WalkRange, w.WalkBase, 0);
    }
    Sprite& s = Sprites(Index);
    s.MaxCount2 = kHopCycle;
    s.Frame2 = s.Direction == kNorth ? 2 : 1;
    Hop(s);
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    PutEnemyImage(Index, SkivImages(s.Frame2, s.Frame), kWider);
    PaintEnemyBox(Index, 0, 0);
}
