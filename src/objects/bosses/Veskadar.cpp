#include "objects/bosses/Veskadar.h"

#include "platform.h"

void InitVeskadar(Sprite& s, int, const SpawnArgs&) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = ToInt16(2.5f * static_cast<float>(HeroSize()));
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.Hostile = 1;
}

void InitSmallVeskadar(Sprite& s, int, const SpawnArgs& a) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.ControlLoc = a.Value2;
    s.LootGroup = 4;
    s.Hostile = 1;
}
