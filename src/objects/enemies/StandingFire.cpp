#include "objects/enemies/StandingFire.h"

void InitStandingFire(Sprite& s, int, const SpawnArgs&) {
    s.Frame = 1;
    s.MaxDelay = 6;
    s.Health = 1;
    s.Size = HeroSize();
    s.Damage = 1.0f;
    s.Hostile = 1;
}
