#include "objects/enemies/Nurvan.h"

#include "objects/enemies/EnemyStart.h"

void InitNurvan(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RNurv", 1, 3}, {"BNurv", 2, 1}};
    s.Health = 2;
    s.Frame = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Speed = 1.0f;
    s.MaxCount = 50;
    s.WalkRange = 100;
    s.WalkBase = 60;
    s.Hostile = 1;
    if (a.Name == "BNurv") {
        s.Direction = RandomWhole(4, 1);
    } else {
        // The red one rises out of the ground somewhere else: no place, no facing.
        s.XPos = 0;
        s.YPos = 0;
    }
    StartColour(s, a, kColours);
    StepFromDirection(s);
}
