// The loot table, the roll on a kill and the taking of a drop.
#include "core/Loot.h"

#include <array>
#include <string_view>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnSprite.h"

namespace {

// Item numbers of the loot table and the drop each one spawns.
enum LootItem : int16 { Zirel = 1, Bomb = 2, Heart = 3, Fairy = 4, Clock = 5, FiveZirels = 6 };

constexpr std::array<std::string_view, 7> kDropCode = {"", "Zirel", "P-Bmb", "Heart", "Fairy", "Clock", "5Zire"};

// Ten rows of four loot groups: a kill rolls on the row after the last one,
// so drops follow a pattern rather than a free choice.
constexpr int kRows = 10;
constexpr int kGroups = 4;
constexpr LootItem kLoot[kRows][kGroups] = {
    //  group 1      group 2      group 3          group 4
    {Zirel, Bomb, Zirel, Heart},        // row 1
    {Heart, Zirel, Heart, Fairy},       // row 2
    {Zirel, Clock, Zirel, Zirel},       // row 3
    {Fairy, Zirel, FiveZirels, Heart},  // row 4
    {Zirel, Heart, Heart, Fairy},       // row 5
    {Heart, Bomb, Clock, Heart},        // row 6
    {Heart, Zirel, Zirel, Heart},       // row 7
    {Zirel, Bomb, Zirel, Heart},        // row 8
    {Zirel, Heart, Zirel, Zirel},       // row 9
    {Heart, Heart, FiveZirels, Heart},  // row 10
};

void AddBombs(int count) {
    if (Player.Bombs == -1) Player.Bombs = 0;  // the first bombs bring the bag
    Player.Bombs = CountPlus(Player.Bombs, count);
}

// What each drop gives once it is removed, by the gift its kind names.
struct Pickup {
    Gift gift;
    std::string_view sound;
    void (*give)();
};

constexpr Pickup kPickups[] = {
    {Gift::Heart, "Heart",
     [] {
         Player.Health += 2;
         if (Player.Health > Player.MaxHealth) Player.Health = Player.MaxHealth;
     }},
    {Gift::Zirel, "Zirel", [] { Game.CashPending = CountPlus(Game.CashPending, 1); }},
    {Gift::FiveZirels, "Zirel", [] { Game.CashPending = CountPlus(Game.CashPending, 5); }},
    {Gift::Fairy, "Item", [] { Player.Health = Player.MaxHealth; }},
    {Gift::Clock, "Item",
     [] {
         FreezeSprites();
         Player.TimeFreeze = 1;
     }},
    {Gift::Bomb, "Item", [] { AddBombs(1); }},
    {Gift::FourBombs, "Item", [] { AddBombs(4); }},
};

}  // namespace

void BuildLootTable() {
    constexpr std::string_view line = "Engine -> Building loot table.";
    if (Game.DebugLevel != 0) {
        LogMessage(line, 1);
    } else {
        TextPrint(line);
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int group = 1; group <= kGroups; ++group) LootTable(group, row) = kLoot[row - 1][group - 1];
    }
}

void DropLoot(int Index) {
    const Sprite& killed = Sprites(Index);
    // Drawn on every kill, so every kill uses up one random number.
    const float won = Chance(50);
    if (killed.LootGroup > 0 && won == 1) {
        const int item = LootTable(killed.LootGroup, Game.LootRow);
        if (item >= 1 && item <= 6) SpawnSprite(kDropCode[item], killed.XPos, killed.YPos, 0, 0, 0, 0);
    }
}

void RollKillLoot(int Index) {
    if (KindOf(Sprites(Index)).death != Death::Ordinary) return;  // bosses and their parts
    Game.LootRow = static_cast<int16>(Game.LootRow + 1);
    if (Game.LootRow > kRows) Game.LootRow = 1;
    DropLoot(Index);
}

void CollectPickup(int Index) {
    const Gift gift = KindOf(Sprites(Index)).gift;
    for (const Pickup& pickup : kPickups) {
        if (gift != Gift::None && gift == pickup.gift) {
            PlaySound(pickup.sound, -1);
            RemoveSprite(Index);
            pickup.give();
            break;
        }
    }
    Game.RedrawHUD = 1;
}
