#include "objects/enemies/MubGel.h"

#include "objects/enemies/EnemyStart.h"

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
