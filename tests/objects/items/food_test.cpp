/*
 * Tests the food bait and the potion on the item fixture's headless zone. The bait goes through
 * HandleAction("Secondary") and is then driven by repeated UpdateFood calls. The potion is drunk
 * through PotionCode, and its lock is released by the potion timer or by EndPotionEffect. Each
 * test checks the Player and Game fields, the collision layer and the save that these calls leave
 * behind.
 */
#include <gtest/gtest.h>

#include "core/Actions.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class FoodItemTest : public ItemsTest {
protected:
    // Finds the first active special named "Food ", with the trailing space, in slots 1..kSlots;
    // returns 0 when the bait was never laid.
    static int BaitSlot() {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "Food ") return i;
        return 0;
    }
};

TEST_F(FoodItemTest, TheBaitLiesATileAheadForThreeHundredFrames) {
    Player.HaveFood = 1;
    Player.HaveBow = 1;
    Player.Bombs = -1;  // never had bombs
    Player.SecondarySelected = 6;
    Player.Direction = 2;
    HandleAction("Secondary");
    const int bait = BaitSlot();
    ASSERT_NE(0, bait);
    UpdateFood(bait);
    EXPECT_EQ(0, Player.HaveFood);
    // The bait is laid 46 pixels from the hero's x of 500, so it sits at 546.
    EXPECT_FLOAT_EQ(500 + 46, Specials(bait).XPos);
    EXPECT_EQ(3, Player.SecondarySelected);  // on to the next item owned
    EXPECT_EQ(1, Player.SecondaryAttacking);
    // A point 23 pixels into the bait's box holds collision colour (120, 0, slot), so touching it
    // can be traced to this slot.
    EXPECT_EQ(ColorRgb(120, 0, bait), CollisionAt(546 + 23, 480 + 23));
    // Counts the UpdateFood call above as the first frame; the cap of 400 ends the loop if the
    // bait never goes.
    int frames = 1;
    while (Specials(bait).Active == 1 && frames < 400) {
        UpdateFood(bait);
        ++frames;
    }
    EXPECT_EQ(300, frames);
    EXPECT_EQ(0, Player.SecondaryAttacking);
}

TEST_F(FoodItemTest, ThePotionRefillsAQuarterAFrame) {
    struct Case {
        float health;
        int16 maxHealth;
        int passes;
    };
    // Passes are the health gap over 0.25: (16-2)/0.25 = 56, 0.5/0.25 = 2, 5.9/0.25 = 23.6 rounds
    // to 24, and a full bar still takes 1.
    for (const Case c : {Case{2, 16, 56}, Case{5.5f, 6, 2}, Case{6, 6, 1}, Case{0.1f, 6, 24}}) {
        SCOPED_TRACE(c.health);
        Player.Health = c.health;
        Player.MaxHealth = c.maxHealth;
        Player.Potion = 2;
        Player.SecondaryAttacking = 0;
        Game.PotionActive = 0;
        // The timer, lock and sounds are reset so that each case starts as a fresh drink, and
        // Played sees only this case's refill.
        EventTimerSwitch(PotionTimer, TimerSwitch::Off);
        Hush();
        // Each pass waits for the frame limiter: the virtual clock counts them.
        FrameLimit(60);
        const double start = ClockMonotonic();
        PotionCode();
        // Elapsed virtual seconds times 60 gives the number of limited passes.
        EXPECT_NEAR(c.passes, (ClockMonotonic() - start) * 60, 0.5);
        EXPECT_EQ(c.maxHealth, Player.Health);
        EXPECT_EQ(1, Player.Potion);
        EXPECT_TRUE(Played(items::kRefill));
        EXPECT_EQ(1, Game.PotionActive);
        EXPECT_EQ(1, Player.SecondaryAttacking);
    }
}

TEST_F(FoodItemTest, TheSaveAfterTheDrinkHoldsItUsedUp) {
    Player.Potion = 1;
    Player.Health = 2;
    Player.SecondarySelected = 7;
    PotionCode();
    EXPECT_EQ(0, Player.Potion);
    EXPECT_NE(7, Player.SecondarySelected);  // used up: on to the next item
    const PlayerState saved = Saved();
    EXPECT_EQ(0, saved.Potion);
    // The save is read back after PotionCode, so it holds the count already lowered and the
    // refilled health.
    EXPECT_EQ(6.0f, saved.Health);
}

TEST_F(FoodItemTest, AfterThePotionsSecondTheItemsAreFreeAgain) {
    Player.Potion = 1;
    Player.Health = 5;
    PotionCode();
    EXPECT_EQ(1, Game.PotionActive);
    EXPECT_TRUE(EventTimerOn(PotionTimer));
    ClockDelay(1.2);  // the timer's handler runs at this safe point
    EXPECT_EQ(0, Game.PotionActive);
    EXPECT_FALSE(EventTimerOn(PotionTimer));
    EXPECT_EQ(0, Player.SecondaryAttacking);
}

TEST_F(FoodItemTest, TheEndOfThePotionLeavesTheLockOfAHoldUp) {
    Player.Potion = 1;
    PotionCode();
    Player.Frame = 4;  // an item is held up meanwhile
    // With Frame 4, the hold-up pose, the end of the potion keeps the lock on.
    EndPotionEffect();
    EXPECT_EQ(1, Player.SecondaryAttacking);
}

TEST_F(FoodItemTest, NoPotionNoDrink) {
    Player.Potion = 0;
    Player.Health = 1;
    // Without a potion nothing changes: health stays and no effect starts.
    PotionCode();
    EXPECT_EQ(1.0f, Player.Health);
    EXPECT_EQ(0, Game.PotionActive);
}

}  // namespace
