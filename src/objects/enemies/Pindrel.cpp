#include "objects/enemies/Pindrel.h"

#include "objects/enemies/EnemyStart.h"
#include "core/Global.h"
#include "objects/enemies/Shooter.h"
#include "objects/enemies/Shots.h"

namespace {

// clang-format off
constexpr WalkerStart kPindrels[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RPind", 2.0f,  30,   50,    5,     0,    1,     0,  HeroSized(), 1.0f, 1,  1,    0,     0,   0,   0},
    WalkerStart{"BPind", 2.0f,  30,   50,    5,     0,    3,     0,  HeroSized(), 1.0f, 2,  2,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitPindrel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kPindrels);
    StepFromDirection(s);
}

void InitRock(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = 1;
    p.Size = 12;
    p.ShieldClass = 0;
    p.Speed = 10;
    StepFromDirection(p, a.Direction);
}

// ---------------------------------------------------------------- per frame

void UpdatePindrel(int Index) {
    // Both variants flash the same blue.
    static const ShooterKind kind{PindrelImages, ColorRgb(0, 0, 188), false, 50, true, WalkLeg,
                                  [](int i) { FireAhead(i, "PindR"); }};
    RunShooterStep(Index, kind);
}

void UpdatePindrelShot(int Index) {
    if (!FlyStraightShot(Index)) return;
    const Projectile& p = Projectiles(Index);
    ImagePut(PindRockImage, SpriteLayer, p.XPos - p.Size, p.YPos - p.Size, p.XPos + p.Size, p.YPos + p.Size);
}
