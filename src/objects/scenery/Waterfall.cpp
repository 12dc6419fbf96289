#include "objects/scenery/Waterfall.h"

void InitWaterfall(Special& s, int, const SpawnArgs&) {
    s.Frame = 1;
    s.AnimationDelay = 1;
    s.MaxDelay = 2;
    s.Size = HeroSize();
}

void InitWater(Projectile& p, int, const SpawnArgs&) {
    p.Frame = 1;
    p.AnimationDelay = 1;
    p.MaxDelay = 2;
    p.Size = HeroSize();
}
