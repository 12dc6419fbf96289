/*
 * Tests key pickups and the hidden specials that turn into pickups once their condition is met. A
 * pickup special is painted into the collision layer as (60, 0, slot) while its Stage is 0.
 * Setting Stage to 1 stands for the hero's touch, and the next Take call then hands the item over,
 * clears the spawn cell and writes the save. Hidden specials check the room on each update and,
 * once their condition holds, put the pickup's id into the spawn grid both in memory and in the
 * zone file.
 */
#include <gtest/gtest.h>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class KeyPickupTest : public ItemsTest {
protected:
    static int CountActive(std::string_view name) {
        int n = 0;
        // Names match exactly, so padded names such as "HKKey" and "Rope " must be given in full.
        for (int i = 1; i <= kSlots; ++i) n += Specials(i).Active == 1 && Specials(i).Name == name ? 1 : 0;
        return n;
    }
    static int CountSprites(std::string_view name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Sprites(i).Active == 1 && Sprites(i).Name == name ? 1 : 0;
        return n;
    }
    // A hostile sprite keeps the room uncleared for the hidden specials.
    static void Enemy(int slot) {
        PutSprite(slot, "Rope ", 300, 300).Hostile = 1;
    }
};

TEST_F(KeyPickupTest, AKeyIsTakenAtTheTouch) {
    Player.Keys = 2;
    SpawnMatrix(4, 3) = 54;
    Special& key = PutSpecial(6, "P-Key", 4, 3, 54);
    TakeKey(6);
    // An untouched key only paints its box, 23 pixels up and left of its centre, with colour (60,
    // 0, slot).
    EXPECT_EQ(ColorRgb(60, 0, 6), CollisionAt(key.XPos - 23, key.YPos - 23));
    key.Stage = 1;
    TakeKey(6);
    EXPECT_EQ(3, Player.Keys);
    EXPECT_EQ(0, Specials(6).Active);
    EXPECT_EQ(1, Player.Frame);  // no hold-up
    EXPECT_TRUE(Played(items::kHeart));
    EXPECT_EQ(1, Game.RedrawHUD);
    EXPECT_EQ(0, SpawnMatrix(4, 3));
    EXPECT_EQ(3, Saved().Keys);
}

// Both cells hold id 54, so the cell cleared is chosen by the taken special's position, not by the
// id.
TEST_F(KeyPickupTest, OfTwoKeysTheTakenOnesCellIsCleared) {
    SpawnMatrix(2, 2) = 54;
    SpawnMatrix(9, 9) = 54;
    PutSpecial(1, "P-Key", 2, 2, 54);
    PutSpecial(2, "P-Key", 9, 9, 54).Stage = 1;
    TakeKey(2);
    EXPECT_EQ(54, SpawnMatrix(2, 2));
    EXPECT_EQ(0, SpawnMatrix(9, 9));
    EXPECT_EQ(0, GridOnFile()(9, 9));
}

TEST_F(KeyPickupTest, TheMasterKeyIsHeldUpThenGivesNineHundredNinetyNine) {
    struct Case {
        int16 before, after;
    };
    // The master key raises the count to 999 but never lowers it: 1000 stays 1000.
    for (const Case c : {Case{0, 999}, Case{5, 999}, Case{1000, 1000}}) {
        Player.Keys = c.before;
        SpawnMatrix.Fill(0);
        SpawnMatrix(7, 7) = 60;
        Special& key = PutSpecial(4, "P-MKe", 7, 7, 60);
        key.Stage = 1;
        TakeKey(4);
        EXPECT_EQ(4, Player.Frame);
        int frames = 1;
        while (Specials(4).Active == 1 && frames < 400) {
            TakeKey(4);
            ++frames;
        }
        // The hold-up lasts 201 TakeKey calls, counting the first one before the loop.
        EXPECT_EQ(201, frames);
        EXPECT_EQ(c.after, Player.Keys);
        EXPECT_EQ(0, SpawnMatrix(7, 7));
        EXPECT_EQ(c.after, Saved().Keys);
    }
}

// The hidden key waits while a hostile sprite is active; once it is gone the special becomes a
// "P-Key" with id 54 in the grid and in the zone file.
TEST_F(KeyPickupTest, TheKeyHiddenTillTheRoomIsClearedBecomesPartOfTheZone) {
    Enemy(3);
    PutSpecial(8, "HKKey", 5, 6);
    UpdateHiddenKey(8);
    EXPECT_EQ(1, Specials(8).Active);
    EXPECT_EQ(0, CountActive("P-Key"));
    Sprites(3).Active = 0;  // the last enemy is gone
    UpdateHiddenKey(8);
    EXPECT_EQ(1, CountActive("P-Key"));
    EXPECT_EQ(0, Specials(8).Active);
    EXPECT_TRUE(Played(items::kKey));
    EXPECT_EQ(54, SpawnMatrix(5, 6));
    EXPECT_EQ(54, GridOnFile()(5, 6));
}

TEST_F(KeyPickupTest, TheKeyHiddenTillTheStairsShowWaitsForThem) {
    PutSpecial(8, "HOKey", 5, 6);
    for (int i = 0; i < 5; ++i) UpdateHiddenKey(8);  // no enemy, still no key
    EXPECT_EQ(0, CountActive("P-Key"));
    Game.ShowStairs = 1;
    UpdateHiddenKey(8);
    EXPECT_EQ(1, CountActive("P-Key"));
}

// Only the hidden special's own cell of id 77 is cleared, and the four-bomb drop is a sprite, not
// a special.
TEST_F(KeyPickupTest, HiddenBombsComeOutOnceAsAFourBombDrop) {
    SpawnMatrix(2, 3) = 77;
    SpawnMatrix(6, 3) = 77;
    PutSpecial(8, "HBomb", 6, 3);
    UpdateHiddenBombs(8);
    EXPECT_EQ(1, CountSprites("P-Bm4"));
    EXPECT_EQ(0, Specials(8).Active);
    EXPECT_TRUE(Played(items::kKey));
    EXPECT_EQ(77, SpawnMatrix(2, 3));  // its own cell goes
    EXPECT_EQ(0, SpawnMatrix(6, 3));
}

TEST_F(KeyPickupTest, TheHiddenHeartBecomesAHeartContainerAndTheAmbientLoopPlaysOn) {
    SpawnMatrix(6, 3) = 76;
    SoundLoop(AmbientHandles(2));
    Enemy(1);
    PutSpecial(8, "HHear", 6, 3);
    UpdateHiddenHeart(8);
    EXPECT_EQ(1, Specials(8).Active);
    // Clearing Hostile alone counts as cleared, even while the sprite stays active.
    Sprites(1).Hostile = 0;
    UpdateHiddenHeart(8);
    EXPECT_EQ(1, CountActive("P-Hea"));
    EXPECT_EQ(53, SpawnMatrix(6, 3));
    EXPECT_TRUE(Played(items::kKey));
    EXPECT_TRUE(SoundPlaying(AmbientHandles(2)));
    EXPECT_EQ(53, GridOnFile()(6, 3));
}

// Zone type 3 holds all three hidden kinds back, even with no enemy present.
TEST_F(KeyPickupTest, NothingHiddenComesOutInAZoneOfTypeThree) {
    CurrentZone.ZoneType = 3;
    PutSpecial(1, "HKKey", 2, 2);
    PutSpecial(2, "HBomb", 3, 2);
    PutSpecial(3, "HHear", 4, 2);
    UpdateHiddenKey(1);
    UpdateHiddenBombs(2);
    UpdateHiddenHeart(3);
    EXPECT_EQ(3, CountActive("HKKey") + CountActive("HBomb") + CountActive("HHear"));
}

}  // namespace
