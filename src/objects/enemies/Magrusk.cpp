#include "objects/enemies/Magrusk.h"

void InitRedMagrusk(Sprite& s, int, const SpawnArgs&) {
    // It appears by teleporting, so it starts off the field at (0, 0).
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 4;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.LootGroup = 2;
    s.Hostile = 1;
}

void InitBlueMagrusk(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 2.0f;
    s.MaxDelay = 5;
    s.Frame = 1;
    StartWander(s, 50, 30);
    s.LootGroup = 1;
    s.Hostile = 1;
    StepFromDirection(s);
}

// The least the volley timer needs: no blue Magrusk fires.
void FireBlueMagrusks() {}
