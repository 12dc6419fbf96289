#include "objects/enemies/Ossifar.h"

#include "core/Global.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"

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

// ---------------------------------------------------------------- per frame

void UpdateOssifar(int Index) {
    Sprite& s = Sprites(Index);
    const Colour flash = ColorRgb(255, 255, 255);
    if (s.Hurt != 0) {
        HurtSprite(Index, OssifarImages(s.Frame), flash, 1, 0);
        return;
    }
    WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0);
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    // The key carrier shows its key under its body.
    if (s.Name == "KOssi") {
        const float half = s.Size / 2.0f;
        ImagePut(KeyImages(1), SpriteLayer, s.XPos - half, s.YPos - s.Size, s.XPos + half, s.YPos + s.Size);
    }
    DrawEnemy(Index, OssifarImages(s.Frame));
}
