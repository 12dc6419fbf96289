#include "objects/enemies/Qarnel.h"

#include "objects/enemies/EnemyStart.h"
#include "platform.h"

namespace {

// clang-format off
constexpr WalkerStart kQarnels[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RQarn", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 4.0f, 4,  4,    0,     0,   0,   0},
    WalkerStart{"BQarn", 2.0f,  30,   50,    10,    0,    3,     0,  HeroSized(), 8.0f, 6,  2,    0,     0,   0,   0},
    WalkerStart{"*Qarn", 0.0f,  30,   50,    10,    0,    0,     0,  HeroSized(), 0.0f, 0,  0,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitQarnel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kQarnels, "*Qarn");
    StepFromDirection(s);
}

void InitSwordBeam(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = ToInt16(a.Direction);
    if (a.Name == "RSwor") p.Damage = 2;
    if (a.Name == "BSwor") p.Damage = 4;
    p.Size = 12;
    p.ShieldClass = 1;  // only the magic shield stops a beam
    p.Speed = 10;
    StepFromDirection(p, a.Direction);
}
