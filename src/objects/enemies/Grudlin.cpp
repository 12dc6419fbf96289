#include "objects/enemies/Grudlin.h"

#include "objects/enemies/EnemyStart.h"
#include "core/Global.h"
#include "objects/enemies/Shooter.h"

namespace {

// clang-format off
constexpr WalkerStart kGrudlins[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RGrud", 1.0f,  30,   50,    10,    8,    1,     0,  HeroSized(), 2.0f, 2,  1,    0,     0,   0,   0},
    WalkerStart{"BGrud", 1.0f,  30,   50,    10,    8,    3,     0,  HeroSized(), 2.0f, 3,  2,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitGrudlin(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kGrudlins);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

void UpdateGrudlin(int Index) {
    // Both variants shoot the plain arrow.
    static const ShooterKind red{GrudlinImages, ColorRgb(255, 160, 68), true, 35, true, WalkLeg,
                                 [](int i) { FireAhead(i, "RArro"); }};
    static const ShooterKind blue{GrudlinImages, ColorRgb(0, 136, 136), true, 35, true, WalkLeg, red.shoot};
    RunShooterStep(Index, Sprites(Index).Name == "RGrud" ? red : blue);
}
