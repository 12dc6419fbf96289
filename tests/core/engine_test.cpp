// The engine's event timers and three of their handlers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Engine.h"
#include "core/Global.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"

namespace {

class EngineTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        CreateTimers();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
};

// Each timer runs its handler after its interval, not before.
TEST_F(EngineTest, TheTimersRunTheirHandlersAfterTheirIntervals) {
    // Arm sets a state that the handler undoes, and ran checks for that. Advancing to 0.01 short
    // of the interval and then 0.02 further checks both sides of it.
    struct Case {
        int* timer;
        double interval;
        void (*arm)();
        bool (*ran)();
    };
    const Case cases[] = {
        {&AttackTimer, 0.25, [] { Game.AttackLatch = 1; }, [] { return Game.AttackLatch == 0; }},
        {&FpsTimer, 1.0, [] { FrameCount = 42; }, [] { return Game.FramesPerSecond == 42 && FrameCount == 0; }},
        {&BubbleTimer, 5.0, [] { Game.AttackLatch = 1; }, [] { return Game.AttackLatch == 0; }},
        {&MoneyTimer, 0.07, [] { Game.CashPending = 1; }, [] { return Game.CashPending == 0; }},
        {&PotionTimer, 1.0, [] { Game.PotionActive = 1; }, [] { return Game.PotionActive == 0; }},
    };
    for (const Case& c : cases) {
        c.arm();
        EventTimerSwitch(*c.timer, TimerSwitch::On);
        headless::Advance(c.interval - 0.01);
        EXPECT_FALSE(c.ran()) << c.interval;
        headless::Advance(0.02);
        EXPECT_TRUE(c.ran()) << c.interval;
        EventTimerSwitch(*c.timer, TimerSwitch::Off);
    }
}

TEST_F(EngineTest, TheAttackLatchOpensOnceAndItsTimerStops) {
    Game.AttackLatch = 1;
    EventTimerSwitch(AttackTimer, TimerSwitch::On);
    // After firing once the attack timer is off, so its handler switches itself off.
    headless::Advance(0.3);
    EXPECT_EQ(0, Game.AttackLatch);
    EXPECT_FALSE(EventTimerOn(AttackTimer));
}

TEST_F(EngineTest, TheMoneyCounterMovesOneUnitATickAndNothingWhenNothingIsPending) {
    struct Case {
        int16 pending;
        int16 zirels;  // after |pending| ticks and one more
    };
    // Starting from 10 Zirels, a pending -3 takes 3 ticks to reach 7, and the extra tick changes
    // nothing. With 0 pending, a single tick changes nothing and asks for no HUD redraw.
    for (const Case c : {Case{-3, 7}, Case{3, 13}, Case{0, 10}}) {
        Player.Zirels = 10;
        Game.CashPending = c.pending;
        Game.RedrawHUD = 0;
        for (int i = 0; i <= std::abs(c.pending); ++i) TickMoneyCounter();
        EXPECT_EQ(c.zirels, Player.Zirels) << c.pending;
        EXPECT_EQ(0, Game.CashPending) << c.pending;
        EXPECT_EQ(c.pending != 0, Game.RedrawHUD == 1) << c.pending;
    }
}

TEST_F(EngineTest, TheDeathPauseAndInputLockTimersAreTakenOnce) {
    // The same timer id is returned on every call, and it comes after GameOverTimer.
    for (GameEvent event : {EventDeathPause, EventInputLock}) {
        const int first = EventTimerFor(event);
        EXPECT_GT(first, GameOverTimer);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(first, EventTimerFor(event));
    }
    EXPECT_EQ(DeathTimer, EventTimerFor(EventDeathPause));
    EXPECT_EQ(InputLockTimer, EventTimerFor(EventInputLock));

    // Event 9 ends the lock one second after it is switched on.
    Game.InputLock = 1;
    EventTimerSwitch(InputLockTimer, TimerSwitch::On);
    headless::Advance(0.99);
    EXPECT_EQ(1, Game.InputLock);
    headless::Advance(0.02);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_FALSE(EventTimerOn(InputLockTimer));
}

}  // namespace
