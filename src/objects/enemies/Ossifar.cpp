#include "objects/enemies/Ossifar.h"

#include "objects/enemies/EnemyStart.h"

namespace {

// clang-format off
constexpr WalkerStart kOssifars[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Ossif", 2.0f,  30,   50,    20,    0,    1,     0,  HeroSized(), 1.0f, 2,  3,    0,     0,   0,   0},
    WalkerStart{"KOssi", 2.0f,  30,   50,    20,    0,    1,     0,  HeroSized(), 1.0f, 2,  3,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitOssifar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kOssifars);
    StepFromDirection(s);
}
