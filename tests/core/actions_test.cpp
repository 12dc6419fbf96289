// The player's actions: first match wins, the input lock, and which item a
// "Secondary" uses.
#include <gtest/gtest.h>

#include <string>

#include "core/Actions.h"
#include "core/Engine.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"

namespace {

// Each test starts from the start values with the timers made and every drawing layer allocated at
// screen size, so an item that draws as it is used has a layer to draw on. The hero stands at
// (300, 400) with movement enabled, which AnythingHappened takes as the unmoved position.
class ActionsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        CreateTimers();
        // Items draw as they are used: give them the layers.
        for (Handle* layer : {&ScreenImage, &SpriteLayer, &TopLayer, &ComposeImage, &MapLayer, &CollisionImage,
                              &HudLayer, &WaterLayer, &NextMapImage, &DebugImage})
            *layer = ImageNew(Game.ScreenWidth, Game.ScreenHeight);
        PanelImage = ImageNew(Game.ScreenWidth, 500);
        ScreenSet(ScreenImage);
        // With -1 bombs a selected bomb slot does nothing, as the Secondary cases show, while 0
        // still counts as owned when the selection is stepped.
        Player.Bombs = -1;
        Player.XPos = 300;
        Player.YPos = 400;
        Player.MovementEnabled = 1;
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // Counts the slots 1 to kSlots whose Active is exactly 1, so slot 0 is never counted; any
    // table that is called with a slot number, such as Specials or Projectiles, can be passed.
    static int Active(auto& table) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += table(i).Active == 1;
        return n;
    }
    // Something of the hero or the tables that an action changed.
    static bool AnythingHappened() {
        // The position is compared with the one SetUp gives, so a test that moves the hero itself
        // cannot use this check. Weapon slot 1 is the sword thrust and slot 3 the bomb, as the
        // Primary and Secondary tests show.
        return Player.XPos != 300 || Player.YPos != 400 || Player.PrimaryAttacking != 0 || Weapons(1).Active ||
               Weapons(3).Active || Active(Specials) || Active(Projectiles) || Game.CashPending != 0 ||
               Game.PotionActive != 0;
    }

    ScratchDir scratch_;
};

// Each step moves 4 units along one axis (North 400 to 396, East 300 to 304), and the directions
// are coded 1 north, 2 east, 3 south, 4 west.
TEST_F(ActionsTest, AMoveStepsAndTurnsTheHero) {
    struct Case {
        const char* action;
        int16 direction;
        float x, y;
    };
    const Case cases[] = {
        {"North", 1, 300, 396}, {"South", 3, 300, 404}, {"West", 4, 296, 400}, {"East", 2, 304, 400}};
    for (const Case& c : cases) {
        Player.XPos = 300;
        Player.YPos = 400;
        // The hero starts facing some other way, so every first action is a turn: south (3) before
        // North, north (1) before the other three.
        Player.Direction = c.direction == 1 ? 3 : 1;
        Player.AnimationDelay = 2;
        Player.AnimationEnabled = 0;
        HandleAction(c.action);
        EXPECT_EQ(c.direction, Player.Direction) << c.action;
        EXPECT_EQ(c.x, float{Player.XPos}) << c.action;
        EXPECT_EQ(c.y, float{Player.YPos}) << c.action;
        EXPECT_EQ(1, Player.AnimationEnabled);
        EXPECT_EQ(8, float{Player.AnimationDelay}) << "a turn makes the walk animation step at once";

        Player.AnimationDelay = 2;
        HandleAction(c.action);
        EXPECT_EQ(2, float{Player.AnimationDelay}) << "walking on leaves the delay alone";
    }
}

TEST_F(ActionsTest, TheInputLockIgnoresEveryAction) {
    Player.HaveBoomerang = 1;
    Player.PrimarySelected = 1;
    // Positive and negative locks are tried, and all of them block input.
    for (int16 lock : {1, 2, -1}) {
        Game.InputLock = lock;
        for (const char* action : {"North", "South", "West", "East", "Primary", "Secondary", "Next", "Prev"}) {
            HandleAction(action);
            EXPECT_FALSE(AnythingHappened()) << action << " with lock " << lock;
            // A boomerang is owned, so an accepted Next or Prev would have changed this from 0.
            EXPECT_EQ(0, Player.SecondarySelected) << action;
            EXPECT_EQ(0, Game.SelectLatch) << action;
        }
    }
}

TEST_F(ActionsTest, AHeldHeroCannotMoveButFightsAndChoosesItems) {
    // Any nonzero hold blocks the four moves. The direction also stays at 3, so a held hero does
    // not even turn.
    Player.GulporumLocked = 7;
    for (const char* action : {"North", "South", "West", "East"}) HandleAction(action);
    EXPECT_EQ(300, float{Player.XPos});
    EXPECT_EQ(400, float{Player.YPos});
    EXPECT_EQ(3, Player.Direction);

    Player.HaveWand = 1;
    HandleAction("Next");
    EXPECT_EQ(8, Player.SecondarySelected);
    HandleAction("Primary");
    EXPECT_EQ(1, Player.PrimaryAttacking);
}

TEST_F(ActionsTest, PrimaryStartsOneSwordAtTheHero) {
    HandleAction("Primary");
    EXPECT_EQ(1, Player.PrimaryAttacking);
    EXPECT_EQ(1, Weapons(1).Active);  // the weapon slots keep no name
    EXPECT_EQ(300, Weapons(1).XPos);

    // While the thrust runs, another "Primary" does nothing.
    Weapons(1) = Sprite{};
    HandleAction("Primary");
    EXPECT_EQ(0, Weapons(1).Active);
}

// The owned items are 1 (boomerang), 2 (bombs) and 4 (candle). Next goes from 1 to 2. Prev then
// goes to 1 and wraps round to 4, the highest owned item. Any change of selection sets
// SelectLatch.
TEST_F(ActionsTest, NextAndPrevStepThroughTheOwnedItems) {
    Player.HaveBoomerang = 1;
    Player.Bombs = 0;  // the last bomb used still counts as owned
    Player.HaveCandle = 1;
    Player.SecondarySelected = 1;
    HandleAction("Next");
    EXPECT_EQ(2, Player.SecondarySelected);
    HandleAction("Prev");
    HandleAction("Prev");
    EXPECT_EQ(4, Player.SecondarySelected);
    EXPECT_EQ(1, Game.SelectLatch);
}

// The item numbers are 2 bomb, 3 arrow, 6 bait, 7 potion and 8 wand. An arrow costs one Zirel,
// which shows as a CashPending of -1, and launches a projectile. The wand's projectile takes the
// hero's direction.
TEST_F(ActionsTest, SecondaryUsesTheSelectedItemOnly) {
    struct Case {
        int16 selected;
        int16 bombs;
        const char* expect;  // what happens
    };
    const Case cases[] = {
        {0, 5, "nothing"},
        {2, 1, "bomb"},
        {2, 0, "nothing"},
        {2, -1, "nothing"},
        {3, 5, "arrow"},
        {6, 5, "bait"},
        {7, 5, "potion"},
        {8, 5, "wand"},
    };
    for (const Case& c : cases) {
        // Each case restarts from fresh globals, so slots filled by one case cannot count in the
        // next.
        TearDown();
        SetUp();
        // The hero has enough money and potions for the arrow and potion cases, and faces west (4)
        // so the wand's projectile direction can be checked.
        Player.Zirels = 5;
        Player.Potion = 2;
        Player.Bombs = c.bombs;
        Player.Direction = 4;
        Player.SecondarySelected = c.selected;
        HandleAction("Secondary");
        const std::string what = c.expect;
        SCOPED_TRACE(what + " from item " + std::to_string(c.selected));
        EXPECT_EQ(what == "bomb", Weapons(3).Active == 1);
        EXPECT_EQ(what == "arrow" ? -1 : 0, Game.CashPending);
        EXPECT_EQ(what == "potion", Game.PotionActive == 1);
        EXPECT_EQ(what == "bait" ? 1 : 0, Active(Specials));
        EXPECT_EQ(what == "wand" || what == "arrow" ? 1 : 0, Active(Projectiles));
        if (what == "bait") {
            // Names are fixed-width texts padded with blanks.
            EXPECT_EQ("Food ", Specials(1).Name.Str());
        }
        if (what == "wand") {
            EXPECT_EQ("Wand ", Projectiles(1).Name.Str());
            EXPECT_EQ(4, Projectiles(1).Direction);
        }
        if (what == "nothing") {
            EXPECT_FALSE(AnythingHappened());
        }
    }
}

TEST_F(ActionsTest, SecondaryWaitsForTheLastWeaponAndThePotion) {
    Player.HaveFood = 1;
    Player.SecondarySelected = 6;
    struct Case {
        int16 primary, secondary, potion;
    };
    // Each of the three flags blocks Secondary on its own. Only once all three are 0 is the bait
    // laid.
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        Player.PrimaryAttacking = c.primary;
        Player.SecondaryAttacking = c.secondary;
        Game.PotionActive = c.potion;
        HandleAction("Secondary");
        EXPECT_EQ(0, Active(Specials)) << c.primary << c.secondary << c.potion;
    }
    Player.PrimaryAttacking = Player.SecondaryAttacking = Game.PotionActive = 0;
    HandleAction("Secondary");
    EXPECT_EQ(1, Active(Specials));
}

// The last potion moves the selection on ("Next"); the newly selected item is
// not used by the same action.
TEST_F(ActionsTest, AnItemUsedUpDoesNotUseTheNextOneToo) {
    // Drinking the only potion leaves 0 potions and moves the selection on to the wand (8), yet no
    // wand projectile is fired.
    Player.Potion = 1;
    Player.HaveWand = 1;
    Player.SecondarySelected = 7;
    HandleAction("Secondary");
    EXPECT_EQ(0, Player.Potion);
    EXPECT_EQ(8, Player.SecondarySelected);
    EXPECT_EQ(0, Active(Projectiles));
}

TEST_F(ActionsTest, OtherTextsDoNothing) {
    Player.HaveBoomerang = 1;
    // Actions are matched exactly. A different case, a trailing blank, a prefix or an empty text
    // is ignored.
    for (const char* action : {"north", "NORTH", "North ", "", "primary", "Nex", "Secondary "}) {
        HandleAction(action);
        EXPECT_FALSE(AnythingHappened()) << '"' << action << '"';
        EXPECT_EQ(0, Player.SecondarySelected);
    }
}

}  // namespace
