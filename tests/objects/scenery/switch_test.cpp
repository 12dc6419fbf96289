// The floor switch of L1-3 (cell 9,4), pressed by the hero standing on it and
// let go, in the room as built (shut until forced open) and as a room that
// opens by itself once cleared.
#include <gtest/gtest.h>

#include "core/Objects.h"
#include "objects/scenery/Scenery.h"
#include "objects/scenery/scenery_room_fixture.h"

namespace {


// The switch's cell in L1-3; HeroAt puts the hero on its centre.
constexpr int kSwitchCol = 9, kSwitchRow = 4;

class SwitchRoomTest : public SceneryRoomTest {
protected:
    void SetUp() override {
        SceneryRoomTest::SetUp();
        sw_ = Enter("L1-3", "Switc");
        ASSERT_NE(nullptr, sw_);
        // The tests rely on the room as built; the cleared-room test sets this to 1 itself.
        ASSERT_EQ(2, CurrentZone.OpenCondition);
    }
    void OnSwitch() { HeroAt(kSwitchCol, kSwitchRow); }
    // A cell clear of the switch, so the hero stands off it.
    static void OffSwitch() { HeroAt(3, 6); }

    // Passes in which the doors changed.
    static int DoorChanges(int passes) {
        int n = 0;
        for (int i = 0; i < passes; ++i) {
            // Lockdown is 1 while the doors are shut and -1 while they are open, as the tests
            // below assert; each pass that changes it counts once.
            const int before = Game.Lockdown;
            MainLoopPass();
            n += Game.Lockdown != before ? 1 : 0;
        }
        return n;
    }
    Special* sw_ = nullptr;
};

TEST_F(SwitchRoomTest, HeldItKeepsAForcedRoomOpenAndLetGoItShutsItOnce) {
    OffSwitch();
    Passes(3);
    ASSERT_EQ(1, Game.Lockdown);

    OnSwitch();
    // Starts stops the sound before each pass, so one press shows as exactly one start.
    EXPECT_EQ(1, Starts(kSwitchSound, 1)) << "sounds as it goes down";
    EXPECT_EQ(1, sw_->Stage);
    EXPECT_EQ(-1, Game.Lockdown);
    EXPECT_EQ(1, Game.ShowStairs) << "the first press shows the hidden stairs";
    EXPECT_EQ(0, Starts(kSwitchSound, 20)) << "held, it stays silent";
    EXPECT_EQ(-1, Game.Lockdown);

    OffSwitch();
    // Coming up shuts the doors in one pass only; a count above 1 would mean they flap.
    EXPECT_EQ(1, DoorChanges(30)) << "shut once as it comes up, then left alone";
    EXPECT_EQ(2, sw_->Stage);
    EXPECT_EQ(1, Game.Lockdown);
    EXPECT_EQ(0, Starts(kDoorSound, 20));

    // Pressed again, it opens again.
    OnSwitch();
    EXPECT_EQ(1, Starts(kSwitchSound, 1));
    EXPECT_EQ(-1, Game.Lockdown);
}

TEST_F(SwitchRoomTest, InARoomThatOpensWhenClearedLettingGoLeavesTheDoorsOpen) {
    CurrentZone.OpenCondition = 1;
    const int enemy = KeepUncleared();
    OffSwitch();
    Passes(3);
    ASSERT_EQ(1, Game.Lockdown) << "shut while an enemy is left";

    OnSwitch();
    Passes(10);
    // While an enemy remains, standing on the switch does not press it.
    EXPECT_EQ(0, sw_->Stage) << "not pressed before the room is cleared";
    EXPECT_EQ(1, Game.Lockdown);

    RemoveSprite(enemy);
    Passes(2);
    EXPECT_EQ(-1, Game.Lockdown) << "cleared: open by itself";
    EXPECT_EQ(1, sw_->Stage);
    EXPECT_EQ(1, Game.ShowStairs);

    OffSwitch();
    // In a room that opened by being cleared, letting go changes no door state.
    EXPECT_EQ(0, DoorChanges(30)) << "no flapping, no door sound";
    EXPECT_EQ(2, sw_->Stage);
    EXPECT_EQ(-1, Game.Lockdown);
}

TEST_F(SwitchRoomTest, WhileEnemiesAreLeftAHeldSwitchIsNotLetGo) {
    OffSwitch();
    Passes(2);
    OnSwitch();
    Passes(2);
    ASSERT_EQ(1, sw_->Stage);
    const int enemy = KeepUncleared();
    OffSwitch();
    Passes(10);
    // The kept-back enemy holds the pressed switch down and the doors open until it is removed.
    EXPECT_EQ(1, sw_->Stage);
    EXPECT_EQ(-1, Game.Lockdown);
    RemoveSprite(enemy);
    Passes(1);
    EXPECT_EQ(2, sw_->Stage);
    EXPECT_EQ(1, Game.Lockdown);
}

}  // namespace
