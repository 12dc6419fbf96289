#include "objects/bosses/Yovex.h"

void InitYovex(Sprite& s, int, const SpawnArgs&) {
    static constexpr struct {
        const char* code;
        int16 frame2;
        int16 health;
    } kColours[] = {{"RYove", 1, 1}, {"BYove", 2, 3}};
    s.XPos = ScreenMiddleX();
    for (const auto& c : kColours)
        if (s.Name == c.code) {
            s.Frame2 = c.frame2;
            s.Health = c.health;
        }
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 8;
    s.Frame = 1;
    s.Stage = -1;
    s.LootGroup = 4;
    s.Hostile = 1;
}
