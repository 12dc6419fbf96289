#include "objects/enemies/Wispo.h"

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
