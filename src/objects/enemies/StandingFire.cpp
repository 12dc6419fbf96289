#include "objects/enemies/StandingFire.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hits.h"
#include "sprites/Probes.h"

void InitStandingFire(Sprite& s, int, const SpawnArgs&) {
    s.Frame = 1;
    s.MaxDelay = 6;
    s.Health = 1;
    s.Size = HeroSize();
    s.Damage = 1.0f;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

void UpdateFire(int Index) {
    Sprite& s = Sprites(Index);
    // Any hurt puts it out: the dispatcher removes it on its next turn.
    if (s.Hurt != 0) {
        s.Health = 0;
        return;
    }
    if (AnimationDueCounted(s)) ToggleFrame(s.Frame);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    if (s.Active != 1) return;
    // It burns what stands under its corners, and throws an enemy back the
    // way it came.
    CheckFlameCollision(FlameBox{s.XPos, s.YPos, static_cast<float>(s.Size), s.Damage, s.Stage}, 0);
    PutEnemyImage(Index, FireImages(s.Frame));
    // The sword only puts it out; shots pass through.
    PaintSpriteBox(Index, ColorRgb(Collide::SwordImmune, 0, Index));
}
