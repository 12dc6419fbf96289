#include "objects/bosses/Thurgol.h"

void InitThurgol(Sprite& s, int, const SpawnArgs&) {
    s.Health = 2;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 1.8f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.MaxCount = RandomWhole(50, 30);
    s.MaxCount2 = 60;
    s.WalkBase = 50;
    s.WalkRange = 70;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
}
