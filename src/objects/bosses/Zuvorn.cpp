#include "objects/bosses/Zuvorn.h"

#include "platform.h"
#include "sprites/SpawnSprite.h"

void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = ToInt16(a.Value);  // one hit point per head
    s.Damage = 2.0f;
    s.Size = ToInt16(2 * HeroSize());
    s.MaxDelay = 25;
    s.Frame = 1;
    s.LootGroup = 4;
    s.Hostile = 1;
    const int heads = s.Health;
    const float headY = s.YPos + 4.0f * static_cast<float>(HeroSize());
    for (int head = 1; head <= heads; ++head)
        SpawnSprite("ZuvoH", s.XPos, headY, 0, 0, slot, 0);
}

void InitZuvornHead(Sprite& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Health = 10;
    s.Damage = 2.0f;
    s.Speed = 0.5f;
    s.Size = HeroSize();
    s.MaxDelay = 2;
    s.Frame = 1;
    s.Stage = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.MaxCount2 = RandomWhole(50, 75);
    s.ControlLoc = a.Value2;
}
