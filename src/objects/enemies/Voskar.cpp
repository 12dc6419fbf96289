#include "objects/enemies/Voskar.h"

#include "core/Global.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"

namespace {

// clang-format off
constexpr WalkerStart kVoskars[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RVosk", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 2.0f, 4,  2,    0,     0,   0,   0},
    WalkerStart{"BVosk", 2.0f,  30,   50,    10,    0,    3,     0,  HeroSized(), 2.0f, 8,  4,    0,     0,   0,   0},
    WalkerStart{"*Vosk", 2.0f,  30,   50,    10,    0,    0,     0,  HeroSized(), 2.0f, 0,  0,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitVoskar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kVoskars, "*Vosk");
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

void UpdateVoskar(int Index) {
    const bool blue = Sprites(Index).Name == "BVosk";
    const EnemyStep step{.flashColour = blue ? ColorRgb(0, 0, 188) : ColorRgb(248, 56, 0)};
    RunEnemyStep(
        Index, step,
        [blue](Sprite& s) {
            if (!AnimationDue(s)) return;
            s.Frame = static_cast<int16>(s.Frame + 1);
            // red shows frames 1, 2; blue its recoloured copies 3, 4
            if (blue && s.Frame == 5) s.Frame = 3;
            if (!blue && s.Frame == 3) s.Frame = 1;
        },
        [](const Sprite& s) { return VoskarImages(s.Direction, s.Frame); });
}
