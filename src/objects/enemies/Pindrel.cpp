#include "objects/enemies/Pindrel.h"

#include "objects/enemies/EnemyStart.h"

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
