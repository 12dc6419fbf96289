#include "objects/enemies/Tovak.h"

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStart.h"

namespace {

// clang-format off
constexpr WalkerStart kTovak[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Tovak", 0.0f,  30,   50,    100,   0,    1,     0,  HeroSized(), 1.0f, 3,  0,    0,     0,   0,   0},
};
// clang-format on

// Overworld tiles that a waking statue knight shows, by the zone's palette.
constexpr int kTovakTileGreen = 19;
constexpr int kTovakTileGrey = 20;

}  // namespace

void InitTovak(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kTovak);
    s.Speed = RandomRange(5, 1, 0, "+");  // a whole number 1 to 5
    // While it wakes it flickers between itself and the statue's tile; a
    // palette without a statue tile leaves 0 (no tile).
    if (CurrentZone.SubType == 1) s.SnakeNum = kTovakTileGreen;
    if (CurrentZone.SubType == 2) s.SnakeNum = kTovakTileGrey;
    StepFromDirection(s);
}
