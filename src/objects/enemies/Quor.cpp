#include "objects/enemies/Quor.h"

void InitQuor(Sprite& s, int, const SpawnArgs&) {
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 2;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Frame = 0;
    s.LootGroup = 4;
    s.Hostile = 1;
}
