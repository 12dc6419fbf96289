// The item hold-up: what each mode plays, places and sets, the end mode, the
// sword kept out of the hero's hands for the whole pose, and a second item
// joining a running pose.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Global.h"
#include "headless.h"
#include "hero_fixture.h"
#include "objects/player/HoldUp.h"
#include "objects/player/Sword.h"
#include "sound/Audio.h"

namespace {

class HeroHoldUpTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Player.Direction = 2;
        Player.MovementEnabled = 1;
        Player.AnimationEnabled = 1;
        Player.Attacking = 1;
        Player.AnimationDelay = 5;
        for (int slot : {3, 4}) {
            Specials(slot).Active = 1;
            Specials(slot).XPos = 300;
            Specials(slot).YPos = 300;
        }
    }
};

// Ordinary mode places the item 11.5 left of the hero's x and 46 above his y (500, 480 gives
// 488.5, 434), turns him south on frame 4 and freezes him. The pose colour checked is direction 2,
// frame 1, so the extra hero picture is drawn from his state before the pose was set.
TEST_F(HeroHoldUpTest, AnItemIsHeldUpWithOneHandToTheFanfare) {
    Game.MusicTrack = 1;
    HoldUpItem(3, kHoldUpOrdinary);
    EXPECT_TRUE(Played(hero::kItem));
    EXPECT_TRUE(Played(hero::kFanfare));
    EXPECT_EQ(-1, Game.MusicTrack) << "the music pauses";
    const Special& item = Specials(3);
    EXPECT_EQ(200, item.MaxCount);
    EXPECT_FLOAT_EQ(500 - 11.5f, item.XPos);
    EXPECT_FLOAT_EQ(480 - 46, item.YPos);
    EXPECT_EQ(0, item.Stage) << "the pickup sets its own stage";
    EXPECT_EQ(3, Player.Direction);
    EXPECT_EQ(4, Player.Frame);
    EXPECT_EQ(0, Player.MovementEnabled);
    EXPECT_EQ(0, Player.AnimationEnabled);
    EXPECT_EQ(0, Player.Attacking);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    EXPECT_EQ(0.0f, float{Player.AnimationDelay});
    EXPECT_EQ(1, Game.AttackLatch);
    // The sprite layer got the hero once more in the pose he had before.
    EXPECT_EQ(hero::PoseOf(2, 1, 1), Pixel(SpriteLayer, 515, 480));
}

// Relic mode differs from the ordinary one: the item is centred over him (x 500), it gets stage 2
// and count 60, he shows frame 5, track 6 replaces the fanfare, and nothing is drawn at the pixel
// the ordinary pose fills.
TEST_F(HeroHoldUpTest, ARelicIsHeldUpWithBothHandsToItsTune) {
    HoldUpItem(3, kHoldUpRelic);
    EXPECT_TRUE(Played(hero::kItem));
    EXPECT_FALSE(Played(hero::kFanfare));
    EXPECT_EQ(6, Game.MusicTrack);
    const Special& item = Specials(3);
    EXPECT_EQ(60, item.MaxCount);
    EXPECT_FLOAT_EQ(500, item.XPos);
    EXPECT_FLOAT_EQ(480 - 46, item.YPos);
    EXPECT_EQ(2, item.Stage);
    EXPECT_EQ(3, Player.Direction);
    EXPECT_EQ(5, Player.Frame);
    EXPECT_EQ(0, Player.MovementEnabled);
    EXPECT_EQ(1, Player.SecondaryAttacking);
    EXPECT_EQ(0u, Pixel(SpriteLayer, 515, 480)) << "no extra picture of the hero";
}

TEST_F(HeroHoldUpTest, AnyOtherModeEndsThePoseEvenWhenNoneRuns) {
    // The end mode and both out-of-range values take the same ending path. Setting XPos to 1 first
    // shows that ending leaves the special where it is.
    for (int mode : {-1, kHoldUpEnd, 7}) {
        SCOPED_TRACE(mode);
        HoldUpItem(3, kHoldUpOrdinary);
        Specials(3).XPos = 1;
        HoldUpItem(3, mode);
        EXPECT_FLOAT_EQ(1, Specials(3).XPos) << "the special is not touched";
        EXPECT_EQ(-2, Game.MusicTrack) << "the music resumes";
        EXPECT_EQ(0, Game.AttackLatch);
        EXPECT_EQ(1, Player.Frame);
        EXPECT_EQ(3, Player.Direction);
        EXPECT_EQ(1, Player.Attacking);
        EXPECT_EQ(1, Player.MovementEnabled);
        EXPECT_EQ(0, Player.SecondaryAttacking);
        EXPECT_EQ(1, Player.AnimationEnabled);
    }
    // With slot 9 never held up, the end mode still resumes the music and frees the hero, so
    // ending needs no running pose.
    Game.MusicTrack = 1;
    Player.MovementEnabled = 0;
    HoldUpItem(9, kHoldUpEnd);  // none running
    EXPECT_EQ(-2, Game.MusicTrack);
    EXPECT_EQ(1, Player.MovementEnabled);
}

TEST_F(HeroHoldUpTest, TheSwordStaysOutOfHisHandsForTheWholePose) {
    // An attack a moment before the touch: the latch's timer is running and
    // the thrust is under way.
    EventTimerSwitch(AttackTimer, TimerSwitch::On);
    Game.AttackLatch = 1;
    Player.PrimaryAttacking = 1;
    Player.PrimarySelected = 1;
    Weapons(1).Active = 1;
    Weapons(1).Direction = 2;

    HoldUpItem(3, kHoldUpOrdinary);
    EXPECT_EQ(0, Weapons(1).Active) << "the thrust is taken back";
    EXPECT_EQ(0, Player.PrimaryAttacking);
    EXPECT_FALSE(EventTimerOn(AttackTimer));

    headless::Advance(1.0);  // timers would have run meanwhile
    EXPECT_EQ(1, Game.AttackLatch) << "no attack can start during the pose";
    // A sword update during the freeze must not give movement back, which a finishing thrust could
    // otherwise do.
    UpdatePlayerSword();
    EXPECT_EQ(0, Player.MovementEnabled) << "no thrust ends the freeze early";

    HoldUpItem(3, kHoldUpEnd);
    EXPECT_EQ(0, Game.AttackLatch);
}

// A second item stacks another 46 pixels higher (480 - 92 = 388) without restarting the sound. The
// pose lasts until the last item held is ended, and only then does the music resume with -2.
TEST_F(HeroHoldUpTest, ASecondItemJoinsTheRunningPose) {
    Game.MusicTrack = 1;
    HoldUpItem(3, kHoldUpOrdinary);
    SilenceEffects();
    HoldUpItem(4, kHoldUpOrdinary);
    EXPECT_FALSE(Played(hero::kFanfare)) << "no second hold-up starts";
    EXPECT_EQ(200, Specials(4).MaxCount);
    EXPECT_FLOAT_EQ(480 - 46, Specials(3).YPos);
    EXPECT_FLOAT_EQ(480 - 92, Specials(4).YPos) << "above the first";

    HoldUpItem(3, kHoldUpEnd);  // the first is granted
    EXPECT_EQ(4, Player.Frame) << "the second is still held up";
    EXPECT_EQ(0, Player.MovementEnabled);
    EXPECT_EQ(-1, Game.MusicTrack);

    HoldUpItem(4, kHoldUpEnd);
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(-2, Game.MusicTrack);
}

// The relic ends its own pose, so the test restores frame and movement by hand as that ending
// would. The following ordinary hold-up must count as a new one: the fanfare plays and the item
// sits at the first height, 434, rather than stacked above the relic.
TEST_F(HeroHoldUpTest, APoseEndedByItsOwnItemLeavesTheNextHoldUpFresh) {
    // The relic puts the hero back itself, without the end mode.
    HoldUpItem(3, kHoldUpRelic);
    Player.Frame = 1;
    Player.MovementEnabled = 1;
    SilenceEffects();
    HoldUpItem(4, kHoldUpOrdinary);
    EXPECT_TRUE(Played(hero::kFanfare));
    EXPECT_EQ(4, Player.Frame);
    EXPECT_FLOAT_EQ(480 - 46, Specials(4).YPos);
    HoldUpItem(4, kHoldUpEnd);
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(1, Player.MovementEnabled);
}

}  // namespace
