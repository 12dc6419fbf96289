#include "objects/enemies/Voskar.h"

#include "objects/enemies/EnemyStart.h"

namespace {

// clang-format off
constexpr WalkerStart kVoskars[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RVosk", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 2.0f, 4,  2,    0,     0,   0,   0},
    WalkerStart{"BVosk", 2.0f,  30,   50,    10,    0,    3,     0,  HeroSized(), 2.0f, 8,  4,    0,     0,   0,   0},
    WalkerStart{"*Vosk", 2.0f,  30,   50,    10,    0,    0,     0,  HeroSized(), 2.0f, 0,  0,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitVoskar(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kVoskars, "*Vosk");
    StepFromDirection(s);
}
