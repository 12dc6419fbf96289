#include "objects/enemies/Gulporum.h"

void InitGulporum(Sprite& s, int, const SpawnArgs&) {
    s.Health = 9;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 15;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.Hostile = 1;
}
