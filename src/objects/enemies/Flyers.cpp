#include "objects/enemies/Flyers.h"

#include <cmath>

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Wander.h"

namespace {

// clang-format off
constexpr WalkerStart kFlyers[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size           dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Skrae", 3.0f,  30,   50,    3,     0,    1,     0,  FixedSize(14), 1.0f, 1,  0,    1,     1,   0,   0},
    WalkerStart{"RSkra", 3.0f,  30,   50,    3,     0,    1,     0,  FixedSize(14), 1.0f, 1,  0,    1,     1,   0,   0},
    WalkerStart{"Vrill", 2.0f,  30,   50,    3,     0,    1,     0,  HeroSized(-1), 1.0f, 2,  4,    1,     1,   0,   0},
    WalkerStart{"Fairy", 3.0f,  30,   50,    3,     0,    1,     0,  FixedSize(14), 1.0f, 1,  0,    0,     1,   0,   0},
};
// clang-format on

}  // namespace

void InitFlyer(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kFlyers);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

// The flight cycle: cruise (1), slow down in two steps (2-5), rest (8),
// speed up in two steps (10-13), cruise again. A step stage (even) changes
// speed and wing beat once; a timed stage (odd) lasts kStepFrames.
constexpr int16 kCruise = 1;
constexpr int16 kSlowDownFirst = 2, kSlowDownEnd = 6;
constexpr int16 kLanding = 7;
constexpr int16 kResting = 8;
constexpr int16 kSpeedUpFirst = 10, kSpeedUpEnd = 14;
constexpr int16 kStepFrames = 120;
constexpr int16 kRestFrames = 240;
constexpr float kSlowDownChance = 0.3f;  // per cent a cruising frame
constexpr int kBatWider = 6;             // a bat's picture and box reach past its body on each side

void StepStage(Sprite& s) {
    const auto timed = [&s](int16 end, int16 next) {
        s.Frame2 = static_cast<int16>(s.Frame2 + 1);
        if (s.Frame2 == kStepFrames) s.Stage = static_cast<int16>(s.Stage + 1);
        if (s.Stage == end) s.Stage = next;
    };
    if (s.Stage == kCruise) {
        if (Chance(kSlowDownChance) == 1) s.Stage = kSlowDownFirst;
    } else if (s.Stage >= kSlowDownFirst && s.Stage < kSlowDownEnd) {
        if (s.Stage % 2 == 0) {
            s.MaxDelay = static_cast<int16>(s.MaxDelay * 2);
            s.Speed *= 0.5f;
            s.Frame2 = 0;
            s.Stage = static_cast<int16>(s.Stage + 1);
        } else {
            timed(kSlowDownEnd, kLanding);
        }
    } else if (s.Stage == kLanding) {
        s.Frame2 = 0;
        s.Stage = kResting;
        s.AnimationDelay = 0;
    } else if (s.Stage == kResting) {
        s.Frame2 = static_cast<int16>(s.Frame2 + 1);
        if (s.Frame2 == kRestFrames) s.Stage = kSpeedUpFirst;
    } else if (s.Stage >= kSpeedUpFirst && s.Stage < kSpeedUpEnd) {
        if (s.Stage % 2 == 0) {
            s.MaxDelay = static_cast<int16>(std::nearbyint(s.MaxDelay / 2.0f));  // halves to even
            s.Speed *= 2.0f;
            s.Frame2 = 0;
            s.Stage = static_cast<int16>(s.Stage + 1);
        } else {
            timed(kSpeedUpEnd, kCruise);
        }
    }
}

// After a speed-up the delay may already be past the new limit: the wings
// then beat at the next step.
void Flap(Sprite& s) {
    if (s.AnimationDelay >= s.MaxDelay) {
        s.AnimationDelay = 0;
        ToggleFrame(s.Frame);
    } else {
        s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
    }
}

}  // namespace

// The bats can be hit at any time; the spinner paints its hit box, and so
// can be struck, only while it rests.
void UpdateFlyer(int Index) {
    const bool spinner = Sprites(Index).Name == "Vrill";
    if (Sprites(Index).Hurt != 0) {
        if (spinner) HurtSprite(Index, VrilloImages(Sprites(Index).Frame), ColorRgb(255, 160, 68), 0, 0);
        return;
    }
    if (Sprites(Index).Stage != kResting) {
        const Sprite& w = Sprites(Index);
        WanderSprite(8, Index, w.WalkRange, w.WalkBase, 0);
    }
    Sprite& s = Sprites(Index);
    StepStage(s);
    if (s.Stage != kResting) Flap(s);

    if (spinner) {
        PutEnemyImage(Index, VrilloImages(s.Frame));
        if (s.Stage == kResting) PaintEnemyBox(Index, kBatWider, 0);
    } else {
        // the red bat shows the recoloured copies 3 and 4
        const int frame = s.Name == "RSkra" ? s.Frame + 2 : s.Frame;
        PutEnemyImage(Index, SkraeImages(frame), kBatWider);
        PaintEnemyBox(Index, kBatWider, 0);
    }
}
