#include "objects/enemies/Wispo.h"

#include "core/Global.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"

void InitWispo(Sprite& s, int, const SpawnArgs& a) {
    s.Health = 9;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Speed = 1.0f;
    StartWander(s, 100, 60);
    s.Frame = s.Direction;
    s.LootGroup = 3;
    s.Hostile = 1;
    s.Master = ToInt16(a.Master);
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

namespace {

// Frames 1 and 2 float south, 3 and 4 north; east takes the even picture of
// the pair in use, west the odd one.
void FaceWalk(Sprite& s) {
    if (s.Direction == 1) {
        if (s.Frame == 1 || s.Frame == 2) s.Frame = 3;
    } else if (s.Direction == 2) {
        if (s.Frame == 1) s.Frame = 2;
        if (s.Frame == 3) s.Frame = 4;
    } else if (s.Direction == 3) {
        if (s.Frame == 3 || s.Frame == 4) s.Frame = 1;
    } else if (s.Direction == 4) {
        if (s.Frame == 2) s.Frame = 1;
        if (s.Frame == 4) s.Frame = 3;
    }
}

constexpr int kBoxMargin = 5;  // the ghost is harder to miss than it looks

}  // namespace

// A ghost floats on along its walk even while it flashes: it walks before
// its hurt test and is never knocked back.
void UpdateWispo(int Index) {
    WanderSprite(4, Index, Sprites(Index).WalkRange, Sprites(Index).WalkBase, 0);
    Sprite& s = Sprites(Index);
    FaceWalk(s);
    if (s.Hurt == 0) {
        DrawEnemy(Index, WispoImages(s.Frame), kBoxMargin);
    } else {
        HurtSprite(Index, WispoImages(s.Frame), ColorRgb(255, 255, 255), 0, 0);
    }
}
