/*
 * Tests the loot drops: the table BuildLootTable fills, the draw DropLoot makes for a killed
 * sprite, the row RollKillLoot advances per kill, and what CollectPickup grants. Each test starts
 * from ResetGlobals and the start values, with the table built. A killed enemy always sits in slot
 * 10 and its drop lands in slot 1. Seeds are searched for so that a draw's outcome is fixed before
 * the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Loot.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"

class LootTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
        SpriteLayer = ImageNew(1024, 768);
        ImageSetDest(ScreenImage);
        // Built last, after the records are reset and given their start values.
        BuildLootTable();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // A killed enemy in slot 10, its drop to land in slot 1.
    static void Killed(const char* name, int16 lootGroup) {
        // A fresh Sprite first, so fields from an earlier case in the same test do not carry into
        // this one.
        Sprites(10) = Sprite{};
        Sprites(10).Active = 1;
        Sprites(10).Name = name;
        Sprites(10).LootGroup = lootGroup;
        Sprites(10).XPos = 320;
        Sprites(10).YPos = 410;
    }
    static void ClearDrops() {
        // Empties the landing slots, so that a second DropLoot in one test is seen in slot 1
        // again.
        for (int i = 1; i <= 9; ++i) Sprites(i) = Sprite{};
    }
    // The first seed from 1 up whose first roll wins (or loses) a 50 % draw.
    static std::uint32_t SeedFor(bool win) {
        for (std::uint32_t seed = 1;; ++seed) {
            RandomSeed(seed);
            // A roll of at most 0.5 wins: 0.3 gives 30 <= 50, a win; 0.6 gives 60, a loss.
            if ((100 * RandomNext() <= 50) == win) return seed;
        }
    }
};

TEST_F(LootTest, TableHoldsTheDropPattern) {
    struct Case {
        int group, row, item;
    };
    // Group 0 and row 0 lie outside the table and read as item 0; group 2 row 1 holds item 2.
    for (const Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{4, 2, 4}, Case{2, 3, 5}, Case{3, 4, 6},
                         Case{3, 6, 5}, Case{4, 10, 3}, Case{3, 10, 6}, Case{0, 5, 0}, Case{2, 0, 0}}) {
        EXPECT_EQ(c.item, LootTable(c.group, c.row)) << c.group << "," << c.row;
    }
}

TEST_F(LootTest, WonDrawDropsTheRowsItemAtTheKilledSprite) {
    Game.LootRow = 3;
    Killed("Rope ", 2);
    // A winning seed, so the drop happens: group 2 on row 3 gives the Clock.
    RandomSeed(SeedFor(true));
    DropLoot(10);
    EXPECT_EQ(1, Sprites(1).Active);
    EXPECT_EQ("Clock", Sprites(1).Name.Str());
    EXPECT_EQ(320, Sprites(1).XPos);
    EXPECT_EQ(410, Sprites(1).YPos);
    EXPECT_EQ(1, Sprites(10).Active);  // the killed sprite is the caller's to remove

    ClearDrops();
    Game.LootRow = 4;
    Killed("Rope ", 3);
    RandomSeed(SeedFor(true));
    DropLoot(10);
    EXPECT_EQ("5Zire", Sprites(1).Name.Str());
}

TEST_F(LootTest, LostDrawOrNoGroupDropsNothingButUsesOneNumber) {
    Game.LootRow = 1;
    for (const bool win : {false, true}) {
        Killed("Rope ", win ? 0 : 1);
        const std::uint32_t seed = SeedFor(win);
        RandomSeed(seed);
        // The number after the draw's is taken first; DropLoot must leave exactly that one next,
        // so a drop uses one number whether it wins, loses or has no group.
        RandomNext();
        const float second = RandomNext();
        RandomSeed(seed);
        DropLoot(10);
        EXPECT_EQ(0, Sprites(1).Active) << win;
        EXPECT_EQ(second, RandomNext()) << win;
    }
}

TEST_F(LootTest, KillsCycleTheRowAndBossesAreNotCounted) {
    Killed("Rope ", 0);
    RollKillLoot(10);
    EXPECT_EQ(1, Game.LootRow);  // the first kill after start-up rolls on row 1
    for (int kill = 2; kill <= 10; ++kill) RollKillLoot(10);
    EXPECT_EQ(10, Game.LootRow);
    // With a winning seed and group 1 each boss still moves neither the row nor drops anything.
    for (const char* boss : {"Thurg", "Kryg ", "ZuvoM", "MVesk", "Veska", "Vrask", "FleuM", "FleuH", "RYove", "BYove"}) {
        Killed(boss, 1);
        RandomSeed(SeedFor(true));
        RollKillLoot(10);
        EXPECT_EQ(10, Game.LootRow) << boss;
        EXPECT_EQ(0, Sprites(1).Active) << boss;
    }
    Killed("Rope ", 0);
    RollKillLoot(10);
    EXPECT_EQ(1, Game.LootRow);  // the eleventh kill is on row 1 again
}

TEST_F(LootTest, PickupsGrantTheirDropAndAreRemoved) {
    struct Case {
        const char* name;
        float health;
        int16 maxHealth;
        int16 bombs;
        float wantHealth;
        int16 wantBombs;
        int16 wantCash;
    };
    // Worked values: a Heart raises health by 2 up to the maximum (2 to 4, 5 to 6); a Fairy fills
    // it; bombs go from -1 to 1 and from 3 to 7.
    const Case cases[] = {
        {"Heart", 5, 6, 0, 6, 0, 0},    {"Heart", 6, 6, 0, 6, 0, 0},   {"Heart", 2, 8, 0, 4, 0, 0},
        {"Fairy", 1, 12, 0, 12, 0, 0},  {"Zirel", 6, 6, 0, 6, 0, 1},   {"5Zire", 6, 6, 0, 6, 0, 5},
        {"P-Bmb", 6, 6, -1, 6, 1, 0},   {"P-Bm4", 6, 6, 3, 6, 7, 0},
    };
    for (const Case& c : cases) {
        Sprites(4) = Sprite{};
        Sprites(4).Active = 1;
        Sprites(4).Name = c.name;
        Player.Health = c.health;
        Player.MaxHealth = c.maxHealth;
        Player.Bombs = c.bombs;
        Game.CashPending = 0;
        Game.RedrawHUD = 0;
        CollectPickup(4);
        EXPECT_EQ(0, Sprites(4).Active) << c.name;
        // A taken pickup has its first character set to '-' as well as being made inactive.
        EXPECT_EQ('-', Sprites(4).Name.chars[0]) << c.name;
        EXPECT_EQ(c.wantHealth, Player.Health) << c.name;
        EXPECT_EQ(c.wantBombs, Player.Bombs) << c.name;
        EXPECT_EQ(c.wantCash, Game.CashPending) << c.name;
        EXPECT_EQ(1, Game.RedrawHUD) << c.name;
    }
}

TEST_F(LootTest, ClockFreezesTime) {
    Sprites(4).Active = 1;
    Sprites(4).Name = "Clock";
    CollectPickup(4);
    EXPECT_EQ(0, Sprites(4).Active);
    EXPECT_EQ(1, Player.TimeFreeze);
}

TEST_F(LootTest, UnknownNameIsNeitherTakenNorGranted) {
    Sprites(4).Active = 1;
    Sprites(4).Name = "Rope ";
    Player.Health = 3;
    CollectPickup(4);
    EXPECT_EQ(1, Sprites(4).Active);
    EXPECT_EQ("Rope ", Sprites(4).Name.Str());
    EXPECT_EQ(3, Player.Health);
    // The HUD is marked for redraw even when the name matches no pickup.
    EXPECT_EQ(1, Game.RedrawHUD);
}
