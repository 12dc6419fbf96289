#include "objects/enemies/Skiv.h"

#include "objects/enemies/EnemyStart.h"

namespace {

// clang-format off
constexpr WalkerStart kSkiv[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Skiv ", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 2.0f, 2,  2,    0,     0,   30,  1},
};
// clang-format on

}  // namespace

void InitSkiv(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kSkiv);
    StepFromDirection(s);
}
