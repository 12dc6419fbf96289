#include "objects/enemies/Echorin.h"

void InitEchorin(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 4.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.MaxCount = 50;
    s.Counter = 50;
    s.WalkBase = 60;
    s.WalkRange = 100;
    s.ProbeTurns = 1;
    s.LootGroup = 3;
    s.Hostile = 1;
}
