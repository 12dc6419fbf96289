#include "objects/enemies/Rope.h"

#include "core/Global.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"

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

// ---------------------------------------------------------------- per frame

namespace {

// The Rope faces right while it walks east and left while it walks west; going
// north or south it keeps the last facing.
void FaceWalk(Sprite& s) {
    if (s.Direction == 2) s.Frame = 2;
    if (s.Direction == 4) s.Frame = 1;
}

}  // namespace

// A mummy that keeps coming while the hero stands in its line: at its own
// pace, but its walk does not end.
void UpdateRundo(int Index) {
    const EnemyStep step{.charge = 1, .flashColour = ColorRgb(255, 255, 255)};
    RunEnemyStep(
        Index, step,
        [](Sprite& s) {
            if (AnimationDue(s)) ToggleFrame(s.Frame);
        },
        [](const Sprite& s) { return RundoImages(s.Frame); });
}

// A snake that rushes at double speed along its line at the hero. It has no
// hurt flash: one hit kills it, and it walks on until the kill.
void UpdateRope(int Index) {
    WanderSprite(4, Index, Sprites(Index).WalkRange, Sprites(Index).WalkBase, 2);
    Sprite& s = Sprites(Index);
    FaceWalk(s);
    if (AnimationDue(s)) ToggleFrame(s.Frame2);
    DrawEnemy(Index, RopeImages(s.Frame, s.Frame2));
}
