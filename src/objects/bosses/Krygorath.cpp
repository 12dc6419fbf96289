#include "objects/bosses/Krygorath.h"

void InitKrygorath(Sprite& s, int, const SpawnArgs&) {
    s.Health = 5;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 0.4f;
    s.MaxDelay = 18;
    s.Frame2 = 1;
    s.Direction = RandomWhole(2, 1);
    s.MaxCount = RandomWhole(300, 60);
    s.MaxCount2 = RandomWhole(50, 50);
    s.LootGroup = 4;
    s.Hostile = 1;
}
