// Counts the hero raises (money, pending money, bombs, keys) stop at the most
// the record holds: one more would wrap round to a negative value, and the
// next start would set the whole save aside as damaged.
#include <gtest/gtest.h>

#include <functional>

#include "core/Loot.h"
#include "core/Main.h"
#include "core/Save.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int16 kMost = 32767;

class CountersTest : public ItemsTest {
protected:
    static void Collect(std::string_view drop) {
        PutSprite(4, drop, 300, 300);
        CollectPickup(4);
    }
    // Buys shop item Id and runs the sold item's frames to its end.
    static void Buy(int id) {
        SpawnSprite("ISold", 0, 0, 0, static_cast<float>(id), 0, 0);
        for (int i = 1; i <= kSlots; ++i) {
            if (Specials(i).Active != 1 || Specials(i).Name != "ISold") continue;
            for (int frame = 0; frame < 400 && Specials(i).Active == 1; ++frame) TakeShopItem(i);
        }
    }
    static void TakeAKey() {
        SpawnMatrix(4, 3) = 54;
        PutSpecial(6, "P-Key", 4, 3, 54).Stage = 1;
        TakeKey(6);
    }
};

struct CountCase {
    const char* what;
    int16 PlayerState::*count;  // nullptr: the pending money
    int16 before;
    std::function<void()> raise;
};

int16 CountOf(const CountCase& c, const PlayerState& hero) {
    return c.count != nullptr ? hero.*c.count : Game.CashPending;
}

TEST_F(CountersTest, ACountStopsAtTheMostTheRecordHoldsAndTheSaveStillLoads) {
    const CountCase cases[] = {
        {"a coin", nullptr, kMost, [] { Collect("Zirel"); }},
        {"five coins", nullptr, kMost - 2, [] { Collect("5Zire"); }},
        {"the money counter", &PlayerState::Zirels, kMost,
         [] {
             Game.CashPending = 2;
             TickMoneyCounter();
             TickMoneyCounter();
         }},
        {"a bomb", &PlayerState::Bombs, kMost, [] { Collect("P-Bmb"); }},
        {"four bombs", &PlayerState::Bombs, kMost - 1, [] { Collect("P-Bm4"); }},
        {"a bought bomb", &PlayerState::Bombs, kMost, [] { Buy(1); }},
        {"a bought key", &PlayerState::Keys, kMost, [] { Buy(5); }},
        {"a key", &PlayerState::Keys, kMost, [] { TakeAKey(); }},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetStartValues();
        Player.XPos = 500;
        Player.YPos = 480;
        Game.CashPending = 0;
        if (c.count != nullptr) {
            Player.*c.count = c.before;
        } else {
            Game.CashPending = c.before;
        }

        c.raise();
        EXPECT_EQ(kMost, CountOf(c, Player));

        SaveGame("Test");
        Player = PlayerState{};
        LoadGame();
        EXPECT_FALSE(dir_.Exists("Data/Save.bad")) << "the save was set aside";
        if (c.count != nullptr) {
            EXPECT_EQ(kMost, Player.*c.count);
        }
    }
}

}  // namespace
