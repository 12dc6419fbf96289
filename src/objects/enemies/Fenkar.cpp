#include "objects/enemies/Fenkar.h"

#include "objects/enemies/EnemyStart.h"
#include "core/Global.h"
#include "objects/enemies/Shooter.h"
#include "core/Math.h"
#include "sprites/Hurt.h"

namespace {

// clang-format off
constexpr WalkerStart kFenkars[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RFenk", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 2.0f, 3,  2,    0,     0,   0,   0},
    WalkerStart{"BFenk", 2.0f,  30,   50,    10,    0,    3,     0,  HeroSized(), 2.0f, 5,  4,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitFenkar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kFenkars);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

// While its boomerang is out the Fenkar stands still. It knows the boomerang
// by slot, thrower and kind, so a slot freed and reused by another shot does
// not keep it waiting.
void WalkOrWait(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Attacking == 0) WalkLeg(Index);
    if (!HoldsBoomerangOf(s.BoomerangSlot, Index)) s.Attacking = 0;
}

void Throw(int Index) {
    Sprite& s = Sprites(Index);
    if (Chance(50) != 1) return;
    s.Attacking = 1;
    FireAhead(Index, s.Name == "BFenk" ? "BBoom" : "RBoom", static_cast<float>(Index));
}

}  // namespace

void UpdateFenkar(int Index) {
    // The draw is made once per pause, at the moment, by Throw itself.
    static const ShooterKind red{FenkarImages, ColorRgb(255, 160, 68), true, 100, false, WalkOrWait, Throw};
    static const ShooterKind blue{FenkarImages, ColorRgb(104, 136, 255), true, 100, false, WalkOrWait, Throw};
    RunShooterStep(Index, Sprites(Index).Name == "RFenk" ? red : blue);
}
