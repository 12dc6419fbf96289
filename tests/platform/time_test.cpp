// Clocks, the frame limiter and event timers on the headless virtual clock.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

// Tolerance for comparing virtual clock times.
constexpr double kEps = 1e-9;
// One pass at 60 per second, about 0.016667 s.
constexpr double kPeriod = 1.0 / 60;

// ---------------------------------------------------------------- frame limiter

struct LateCase {
    const char* name;
    double late;       // how far past its deadline the pass ends
    bool keepsRhythm;  // the following deadline stays on the old grid
};
// Test listings show the case by its name, not its bytes.
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class FrameLimitTest : public PlatformTest, public ::testing::WithParamInterface<LateCase> {};

// Worked case for a 0.010 s late: the second pass ends at 2/60 + 0.010 ≈ 0.0433 s. The grid
// deadline 3/60 = 0.05 s still lies ahead, so the two empty passes end at 4/60 ≈ 0.0667 s, which
// is first + 3 kPeriod. The table puts the point where the grid is abandoned between 0.031 and
// 0.033 s late. Beyond it, deadlines count again from the release time.
TEST_P(FrameLimitTest, DeadlineMovesOnOrRestarts) {
    const LateCase& c = GetParam();
    FrameLimit(60);  // the first pass is released one period after it starts
    double first = headless::Now();
    ASSERT_NEAR(first, kPeriod, kEps);

    BusyFor(kPeriod + c.late);  // a pass that ends `late` after its deadline
    double passEnd = headless::Now();
    FrameLimit(60);
    if (c.late <= 0) {
        EXPECT_NEAR(headless::Now(), first + kPeriod, kEps) << "an early pass waits for its deadline";
    } else {
        EXPECT_NEAR(headless::Now(), passEnd, kEps) << "a late pass does not wait";
    }

    double released = headless::Now();
    FrameLimit(60);  // two empty passes: where do their deadlines lie?
    FrameLimit(60);
    double expected = c.keepsRhythm ? first + 3 * kPeriod : released + 2 * kPeriod;
    EXPECT_NEAR(headless::Now(), expected, kEps);
}

// The lambda names each instance after its case, so results show the case's name instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Rule, FrameLimitTest,
                         ::testing::Values(LateCase{"OnTime", -0.005, true}, LateCase{"LateWithinAPeriod", 0.010, true},
                                           LateCase{"LateByMoreThanAPeriod", 0.020, true},
                                           LateCase{"JustUnderTheLimit", 0.031, true},
                                           LateCase{"JustOverTheLimit", 0.033, false},
                                           LateCase{"SecondsLate", 3.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeTest : public PlatformTest {};

// 120 passes at 60 per second end at 2.0 s with the frame counter at 120. Ten passes at 10 per
// second then add exactly one second, so the new rate applies from the very next pass.
TEST_F(TimeTest, FrameLimitHoldsTheRateAndCountsPasses) {
    for (int i = 0; i < 120; ++i) FrameLimit(60);
    EXPECT_NEAR(headless::Now(), 2.0, 1e-6);
    EXPECT_EQ(headless::Frame(), 120);
    for (int i = 0; i < 10; ++i) FrameLimit(10);  // a new rate takes effect at once
    EXPECT_NEAR(headless::Now(), 3.0, 1e-6);
}

// Virtual times at which RecordTime ran. It is global because handlers take no arguments, so each
// test clears it first.
std::vector<double> g_runTimes;
void RecordTime() { g_runTimes.push_back(headless::Now()); }

// The limiter waits until 1/60 s (about 0.0167 s) and runs the 0.005 s timer at each due time on
// the way: 0.005, 0.010 and 0.015. The 0.020 run would fall after the release.
TEST_F(TimeTest, FrameLimitRunsDueHandlersAtTheirTimesWhileWaiting) {
    g_runTimes.clear();
    int t = EventTimerNew();
    EventTimerSet(t, 0.005, RecordTime);
    EventTimerSwitch(t, TimerSwitch::On);
    FrameLimit(60);
    ASSERT_EQ(g_runTimes.size(), 3u);
    EXPECT_NEAR(g_runTimes[0], 0.005, kEps);
    EXPECT_NEAR(g_runTimes[1], 0.010, kEps);
    EXPECT_NEAR(g_runTimes[2], 0.015, kEps);
}

// The 0.25 s timer runs at 0.25, 0.5, 0.75 and 1.0, and 1.25 lies past the 1.1 s delay. A negative
// or NaN delay leaves the clock where it was.
TEST_F(TimeTest, ClockDelayWaitsAndRunsHandlers) {
    g_runTimes.clear();
    int t = EventTimerNew();
    EventTimerSet(t, 0.25, RecordTime);
    EventTimerSwitch(t, TimerSwitch::On);
    ClockDelay(1.1);
    EXPECT_NEAR(headless::Now(), 1.1, kEps);
    EXPECT_EQ(g_runTimes, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    ClockDelay(-1);  // nothing to wait for: only a safe point
    ClockDelay(std::nan(""));
    EXPECT_NEAR(headless::Now(), 1.1, kEps);
}

// ---------------------------------------------------------------- event timers

int g_runs = 0;
void CountRun() { ++g_runs; }

// Each test starts with g_runs at 0 and one timer that is set to run CountRun every 1.0 s but is
// still off.
class TimerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_runs = 0;
        timer = EventTimerNew();
        EventTimerSet(timer, 1.0, CountRun);
    }
    int timer = 0;
};

// Advance lets due handlers run, yet three seconds bring runs only once the timer is on.
TEST_F(TimerTest, ANewTimerIsOffAndRunsOnlyWhenSwitchedOn) {
    EXPECT_FALSE(EventTimerOn(timer));
    headless::Advance(3);
    EXPECT_EQ(g_runs, 0);
    EventTimerSwitch(timer, TimerSwitch::On);
    EXPECT_TRUE(EventTimerOn(timer));
    headless::Advance(3);
    EXPECT_EQ(g_runs, 3);
}

// BusyFor(5) passes five due times with no safe point. ServiceEvents then runs the handler once,
// and the next run comes a full interval after that late run, at 6.0.
TEST_F(TimerTest, HandlersRunOnlyAtSafePointsAndDoNotCatchUp) {
    EventTimerSwitch(timer, TimerSwitch::On);
    BusyFor(5);  // a long pass: due, but no safe point yet
    EXPECT_EQ(g_runs, 0);
    ServiceEvents();
    EXPECT_EQ(g_runs, 1) << "one run for a long pass, not a burst";
    ServiceEvents();
    EXPECT_EQ(g_runs, 1);
    headless::Advance(1.0);  // the next run is a full interval after the late one
    EXPECT_EQ(g_runs, 2);
}

// Switching off at 1.5 discards the run that was due at 1.0. Switching on again makes the next due
// time 2.5, so nothing runs by 2.4 and one run happens at 2.5.
TEST_F(TimerTest, OffDropsAPendingRunAndOnStartsAFullInterval) {
    EventTimerSwitch(timer, TimerSwitch::On);
    BusyFor(1.5);  // due at 1.0, not yet run
    EventTimerSwitch(timer, TimerSwitch::Off);
    ServiceEvents();
    EXPECT_EQ(g_runs, 0) << "switching off drops the pending run";
    EventTimerSwitch(timer, TimerSwitch::On);  // at 1.5: next run at 2.5
    headless::Advance(0.9);
    EXPECT_EQ(g_runs, 0);
    headless::Advance(0.1);
    EXPECT_EQ(g_runs, 1);
}

// The second On at 0.6 keeps the due time at 1.0. A restart would move it to 1.6 and leave g_runs
// at 0 after Advance(0.4).
TEST_F(TimerTest, OnWhileOnChangesNothing) {
    EventTimerSwitch(timer, TimerSwitch::On);
    BusyFor(0.6);
    EventTimerSwitch(timer, TimerSwitch::On);  // must not restart the interval
    headless::Advance(0.4);
    EXPECT_EQ(g_runs, 1);
}

// Setting the timer again at 1.2 drops the run due at 1.0 but leaves the timer on, and the next
// run comes one interval later, at 2.2.
TEST_F(TimerTest, SetDropsAPendingRun) {
    EventTimerSwitch(timer, TimerSwitch::On);
    BusyFor(1.2);
    EventTimerSet(timer, 1.0, CountRun);
    ServiceEvents();
    EXPECT_EQ(g_runs, 0);
    EXPECT_TRUE(EventTimerOn(timer));
    headless::Advance(1.0);
    EXPECT_EQ(g_runs, 1);
}

int g_depth = 0, g_maxDepth = 0, g_innerRuns = 0;
void Inner() { ++g_innerRuns; }
void SlowHandler() {  // waits longer than its own interval
    ++g_depth;
    g_maxDepth = std::max(g_maxDepth, g_depth);
    ClockDelay(1.0);
    --g_depth;
}

// The 0.25 s timer falls due again during SlowHandler's own 1.0 s wait, yet the depth never passes
// 1. The 0.1 s timer keeps being served during those waits, with at least 15 of its 20 due times
// in 2 s.
TEST_F(TimerTest, AHandlerIsNeverReEnteredButOthersRunWhileItWaits) {
    g_depth = g_maxDepth = g_innerRuns = 0;
    int slow = EventTimerNew(), inner = EventTimerNew();
    EventTimerSet(slow, 0.25, SlowHandler);
    EventTimerSet(inner, 0.1, Inner);
    EventTimerSwitch(slow, TimerSwitch::On);
    EventTimerSwitch(inner, TimerSwitch::On);
    headless::Advance(2.0);
    EXPECT_EQ(g_maxDepth, 1);
    EXPECT_GE(g_innerRuns, 15);
}

int g_selfTimer = 0;
void SwitchSelfOff() {
    ++g_runs;
    EventTimerSwitch(g_selfTimer, TimerSwitch::Off);
}

// The first run, at 0.25, switches the timer off, so two seconds bring one run rather than eight.
TEST_F(TimerTest, AHandlerMaySwitchItsOwnTimerOff) {
    g_selfTimer = timer;
    EventTimerSet(timer, 0.25, SwitchSelfOff);
    EventTimerSwitch(timer, TimerSwitch::On);
    headless::Advance(2);
    EXPECT_EQ(g_runs, 1);
    EXPECT_FALSE(EventTimerOn(timer));
}

// After a timer is freed, its number is the next one EventTimerNew hands out, and the reused timer
// starts off.
TEST_F(TimerTest, FreedNumbersAreTakenAgain) {
    int other = EventTimerNew();
    EXPECT_NE(other, timer);
    EventTimerSwitch(timer, TimerSwitch::Free);
    EXPECT_EQ(EventTimerNew(), timer);
    EXPECT_FALSE(EventTimerOn(timer)) << "a taken number starts off";
}

// Each of these raises code 5: number 0, a number never made, a freed number, a switch value
// outside TimerSwitch, and a zero, negative or NaN interval.
TEST_F(TimerTest, BadNumbersSwitchesAndIntervalsRaiseError5) {
    int freed = EventTimerNew();
    EventTimerSwitch(freed, TimerSwitch::Free);
    EXPECT_EQ(RaisedCode([] { EventTimerSwitch(0, TimerSwitch::On); }), 5u);
    EXPECT_EQ(RaisedCode([] { EventTimerOn(999); }), 5u);
    EXPECT_EQ(RaisedCode([&] { EventTimerSwitch(freed, TimerSwitch::On); }), 5u);
    EXPECT_EQ(RaisedCode([&] { EventTimerSwitch(timer, static_cast<TimerSwitch>(7)); }), 5u);
    EXPECT_EQ(RaisedCode([&] { EventTimerSet(timer, 0, CountRun); }), 5u);
    EXPECT_EQ(RaisedCode([&] { EventTimerSet(timer, -1, CountRun); }), 5u);
    EXPECT_EQ(RaisedCode([&] { EventTimerSet(timer, std::nan(""), CountRun); }), 5u);
}

// No timer handler runs once the error handler was entered.
int g_runsBeforeError = -1, g_runsInHandler = -1;
int g_errorTimer = 0;
// Records g_runs on entry, lets three virtual seconds pass, records how many runs happened in that
// time, then ends the program.
void ErrorHandlerWaits() {
    g_runsBeforeError = g_runs;
    headless::Advance(3);  // the error screen's waiting
    g_runsInHandler = g_runs - g_runsBeforeError;
    ProgramEnd();
}
// The 0.5 s timer runs at 0.5 and 1.0 during ClockDelay(1.0), and the raised error then passes
// control to the trapped handler.
void GameThatFails() {
    ErrorTrap(ErrorHandlerWaits);
    g_errorTimer = EventTimerNew();
    EventTimerSet(g_errorTimer, 0.5, CountRun);
    EventTimerSwitch(g_errorTimer, TimerSwitch::On);
    ClockDelay(1.0);
    ErrorRaise(97);
}

TEST_F(TimerTest, NoHandlerRunsAfterTheErrorHandlerWasEntered) {
    g_runsBeforeError = g_runsInHandler = -1;
    // Three seconds in the handler would have held six due times of the 0.5 s timer, yet none of
    // them runs, and PlatformRun returns 0 once ProgramEnd ends the program.
    EXPECT_EQ(PlatformRun(0, nullptr, GameThatFails), 0);
    EXPECT_EQ(g_runsBeforeError, 2);
    EXPECT_EQ(g_runsInHandler, 0);
}

TEST_F(TimerTest, ProgramEndStopsTimers) {
    EventTimerSwitch(timer, TimerSwitch::On);
    // ProgramEnd throws ProgramExit, and the timer is off afterwards.
    EXPECT_THROW(ProgramEnd(), ProgramExit);
    EXPECT_FALSE(EventTimerOn(timer));
}

// ---------------------------------------------------------------- clock texts

struct ClockCase {
    // Seconds after midnight when the virtual clock reads 0. A value above a day rolls the date
    // forward.
    double startClock;
    int year, month, day;
    const char* time;
    const char* date;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.time << " " << c.date; }


// Supplies each case's start clock and date as the headless configuration.
class ClockTextTest : public PlatformTest, public ::testing::WithParamInterface<ClockCase> {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.startClock = GetParam().startClock;
        c.year = GetParam().year;
        c.month = GetParam().month;
        c.day = GetParam().day;
        return c;
    }
};

TEST_P(ClockTextTest, TimeAndDateTexts) {
    EXPECT_EQ(ClockTimeText(), GetParam().time);
    EXPECT_EQ(ClockDateText(), GetParam().date);
}

// Seconds are truncated: 47109.7 s reads 13:05:09, and 86399.999 s reads 23:59:59. A start of
// 86461 s is one day and 61 s past the given midnight, so the time reads 00:01:01 and 12-31-1999
// rolls over to 01-01-2000.
INSTANTIATE_TEST_SUITE_P(Texts, ClockTextTest,
                         ::testing::Values(ClockCase{0, 2024, 1, 1, "00:00:00", "01-01-2024"},
                                           ClockCase{13 * 3600 + 5 * 60 + 9.7, 2024, 3, 7, "13:05:09", "03-07-2024"},
                                           ClockCase{86399.999, 1999, 12, 31, "23:59:59", "12-31-1999"},
                                           ClockCase{86400 + 61, 1999, 12, 31, "00:01:01", "01-01-2000"}));

class ClockSecondsTest : public PlatformTest, public ::testing::WithParamInterface<double> {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.startClock = GetParam();
        return c;
    }
};

// The value times 18.2 is whole, so ClockSeconds moves in ticks of about 0.0549 s. It sits at or
// below the true time of day but less than one tick under it. Samples 0.013 s apart land several
// to a tick, and the 86399.8 start crosses midnight, where fmod wraps the true time.
TEST_P(ClockSecondsTest, StepsOf1Over18Point2) {
    for (int i = 0; i < 40; ++i) {
        double truth = std::fmod(GetParam() + headless::Now(), 86400);
        double s = ClockSeconds();
        double ticks = s * 18.2;
        EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << "at " << truth;
        EXPECT_LE(s, truth + 1e-9);
        EXPECT_GT(s, truth - 1 / 18.2);
        BusyFor(0.013);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockSecondsTest, ::testing::Values(0.0, 0.05, 3600.03, 45296.5, 86399.8));

// Started at 86399.9 s, the clock is 0.1 s past midnight after 0.2 s, so it has to read below 0.2.
TEST(ClockSecondsWrap, StartsAgainAtMidnight) {
    headless::Config c;
    c.startClock = 86399.9;
    headless::Start(c);
    EXPECT_GT(ClockSeconds(), 86399.8);
    headless::Advance(0.2);
    EXPECT_LT(ClockSeconds(), 0.2);
    headless::Stop();
}

}  // namespace
