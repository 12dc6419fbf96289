#include "objects/enemies/Flyers.h"

#include "objects/enemies/EnemyStart.h"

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
