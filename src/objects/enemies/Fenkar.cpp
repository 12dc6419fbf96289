#include "objects/enemies/Fenkar.h"

#include "objects/enemies/EnemyStart.h"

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
