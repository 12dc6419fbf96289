#include "objects/effects/DeathPuff.h"

#include "platform.h"

void InitDeathPuff(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 1;
    s.Health = 1;
    s.Size = ToInt16(static_cast<float>(HeroSize()) / 2.0f);
    s.Frame = 1;
}
