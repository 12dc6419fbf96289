#include "objects/bosses/Orbix.h"

void InitOrbix(Sprite& s, int, const SpawnArgs&) {
    s.Health = 12;
    s.Damage = 4.0f;
    s.Size = 15;
    s.Speed = 0.25f;
    s.MaxDelay = 2;
    s.Frame = 1;
    s.MaxCount = RandomWhole(100, 100);
    s.Direction = RandomWhole(4, 1);
    s.WalkBase = 100;
    s.WalkRange = 100;
    s.Flying = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
    // Stage stays 0: the Orbix's first turn sends out its satellites.
}

void InitOrbixSatellite(Sprite& s, int, const SpawnArgs& a) {
    s.ControlLoc = a.Value;
    s.Angle = a.Value2;
    s.Frame = RandomWhole(2, 1);
    // A satellite starts on its core, wherever it was asked for.
    if (const Sprite* core = OwnerSprite(a.Value)) {
        s.XPos = core->XPos;
        s.YPos = core->YPos;
    }
    s.Health = 4;
    s.Damage = 4.0f;
    s.Size = 10;
    s.Speed = 0.075f;
    s.MaxDelay = 2;
    s.Flying = 1;
}
