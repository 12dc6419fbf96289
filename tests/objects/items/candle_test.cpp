/*
 * Checks the candle and the wand. Count and SlotOf match projectile names exactly, trailing spaces
 * included, as in "Wand ". UseCandle sets a flame and the CandleUsed flag that blocks a second
 * one, while the wand is started by the Secondary action with item 8 selected and run frame by
 * frame through UpdateWand. The wand test checks, for each of the four directions, where the wand
 * and its Magic bolt appear and how the hero's movement, width and attack flags are locked during
 * the swing and released after it.
 */
#include <gtest/gtest.h>

#include "core/Actions.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class CandleItemTest : public ItemsTest {
protected:
    static int Count(std::string_view name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1 && Projectiles(i).Name == name ? 1 : 0;
        return n;
    }
    static int SlotOf(std::string_view name) {
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == name) return i;
        return 0;
    }
};

TEST_F(CandleItemTest, OneFlameUntilTheCandleIsFreeAgain) {
    Player.HaveCandle = 1;
    UseCandle();
    EXPECT_EQ(1, Count("Flame"));
    EXPECT_EQ(1, Player.CandleUsed);
    EXPECT_EQ(1, Projectiles(SlotOf("Flame")).FromPlayer);
    UseCandle();
    EXPECT_EQ(1, Count("Flame"));
    // Resetting CandleUsed by hand stands for what frees the candle, so a second flame appears
    // beside the first.
    Player.CandleUsed = 0;  // a new zone, or the level-2 flame burnt out
    UseCandle();
    EXPECT_EQ(2, Count("Flame"));
}

TEST_F(CandleItemTest, TheWandSwingsNineteenFramesAndReleasesItsBoltAhead) {
    struct Case {
        int direction;
        float dx, dy;
        int widthMod;
    };
    // Up puts the wand 50 above the hero and down 35 below, with a WidthMod of 8; right and left
    // put it 40 to the side with WidthMod 0.
    for (const Case c : {Case{1, 0, -50, 8}, Case{2, 40, 0, 0}, Case{3, 0, 35, 8}, Case{4, -40, 0, 0}}) {
        SCOPED_TRACE(c.direction);
        for (int i = 1; i <= kSlots; ++i) Projectiles(i) = Projectile{};
        Player.Direction = static_cast<int16>(c.direction);
        Player.SecondarySelected = 8;
        Player.PrimaryAttacking = 0;
        Player.SecondaryAttacking = 0;
        // The projectiles are cleared and both attack flags zeroed above so that every direction
        // starts its swing fresh.
        HandleAction("Secondary");
        const int wand = SlotOf("Wand ");
        ASSERT_NE(0, wand);
        EXPECT_EQ(1, Player.PrimaryAttacking);
        UpdateWand(wand);
        EXPECT_EQ(0, Player.MovementEnabled);
        EXPECT_EQ(c.widthMod, Player.WidthMod);
        EXPECT_FLOAT_EQ(500 + c.dx, Projectiles(wand).XPos);
        EXPECT_FLOAT_EQ(480 + c.dy, Projectiles(wand).YPos);
        int frames = 1;
        // The wand lasts 19 updates; the Magic bolt first appears on the 18th, at the wand's
        // position and in the hero's direction.
        while (Projectiles(wand).Active == 1 && frames < 50) {
            UpdateWand(wand);
            ++frames;
            if (frames == 17) {
                EXPECT_EQ(0, Count("Magic"));
            }
            if (frames == 18) {
                EXPECT_EQ(1, Count("Magic"));
            }
        }
        EXPECT_EQ(19, frames);
        const Projectile& bolt = Projectiles(SlotOf("Magic"));
        EXPECT_FLOAT_EQ(500 + c.dx, bolt.XPos);
        EXPECT_FLOAT_EQ(480 + c.dy, bolt.YPos);
        EXPECT_EQ(c.direction, bolt.Direction);
        EXPECT_EQ(0, Player.PrimaryAttacking);
        EXPECT_EQ(0, Player.WidthMod);
        EXPECT_EQ(1, Player.MovementEnabled);
        EXPECT_EQ(1, Player.SecondaryAttacking);  // until the bolt is gone
    }
}

// One frame into the swing the zone is cleared; ReleaseItemLocks must give back movement, attack
// pose and width together.
TEST_F(CandleItemTest, ASwingCutOffWithItsZoneGivesTheHeroBack) {
    Player.Direction = 1;
    Player.SecondarySelected = 8;
    HandleAction("Secondary");
    const int wand = SlotOf("Wand ");
    UpdateWand(wand);
    ClearAllObjects();
    ReleaseItemLocks();
    EXPECT_EQ(0, Player.PrimaryAttacking);
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(0, Player.WidthMod);
}

}  // namespace
