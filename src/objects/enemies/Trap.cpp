#include "objects/enemies/Trap.h"

void InitTrap(Sprite& s, int, const SpawnArgs&) {
    // Not hostile: a trap never keeps a room from counting as cleared. It
    // records its home when it trips.
    s.Health = 1;
    s.Size = HeroSize();
    s.Speed = 6.0f;
    s.Damage = 1.0f;
}
