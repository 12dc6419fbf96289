// The item weapons, for now the least the engine needs: the bow charges its
// arrow, the potion heals at once, the bomb goes off at once, the clock
// freezes; boomerang, candle and flute do nothing yet. The items issue
// replaces this file.
#include "objects/items/Items.h"

#include <string>

#include "core/Actions.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "core/Save.h"

void UseBoomerang() {}

void UseBow() {
    if (Player.Zirels >= 1) Game.CashPending = static_cast<int16>(Game.CashPending - 1);
}

void UseCandle() {}

void UseFlute() {}

void PotionCode() {
    SaveGame("PotionCode");
    Player.Health = Player.MaxHealth;
    Player.Potion = static_cast<int16>(Player.Potion - 1);
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 1;
    Game.PotionActive = 1;
    if (Player.Potion <= 0) HandleAction("Next");
    EventTimerSwitch(PotionTimer, TimerSwitch::On);
}

void EndPotionEffect() {
    EventTimerSwitch(PotionTimer, TimerSwitch::Off);
    Game.PotionActive = 0;
}

void UpdateBomb() {
    Weapons(3).Active = 0;
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 0;
}

void FreezeSprites() {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        Sprite& s = Sprites(i);
        if (s.Active != 1 || s.Hostile != 1) continue;
        if (Game.DebugLevel > 1)
            LogMessage("Engine -> Perma-Stunning sprite#:" + StringFromInt32(i) + " " + s.Name.Str(), 2);
        s.Stunned = -1;
        if (s.Name == "Quor ") RemoveSprite(static_cast<float>(i));
    }
}
