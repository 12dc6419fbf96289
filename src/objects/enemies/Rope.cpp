#include "objects/enemies/Rope.h"

#include "objects/enemies/EnemyStart.h"

namespace {

// clang-format off
constexpr WalkerStart kRopes[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Rope ", 2.0f,  30,   50,    10,    0,    1,     1,  HeroSized(), 1.0f, 1,  3,    0,     0,   0,   0},
    WalkerStart{"Rundo", 1.0f,  30,   50,    10,    0,    1,     1,  HeroSized(), 4.0f, 7,  2,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitRope(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kRopes);
    StepFromDirection(s);
    if (s.Direction == 2) s.Frame = 2;  // the picture facing right
}
