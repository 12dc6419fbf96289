#include "objects/enemies/Jumlor.h"

#include "objects/enemies/EnemyStart.h"

void InitJumlor(Sprite& s, int, const SpawnArgs& a) {
    static constexpr ColourValues kColours[] = {{"RJuml", 1, 1}, {"BJuml", 2, 3}};
    s.Health = 1;
    s.Damage = 1.0f;
    s.Size = HeroSize();
    s.Speed = 5.0f;
    s.MaxDelay = 20;
    s.Frame = 1;
    s.MaxCount = 50;
    s.Hostile = 1;
    StartColour(s, a, kColours);
}
