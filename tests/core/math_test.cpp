// Random draws replayed from a fixed seed, the sign variable, the direction
// table and the log's colours and destination.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Main.h"
#include "core/Math.h"
#include "image_store.h"
#include "platform/platform_fixture.h"

namespace {

class MathTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The generator's next n numbers from a seed, the generator then reseeded
    // so that the code under test draws the same ones.
    static std::vector<float> Draws(double seed, int n) {
        // Draws records the generator's next n values from the seed, then reseeds so the code
        // under test draws those same values again; each test can then predict its draws one by
        // one.
        RandomSeed(seed);
        std::vector<float> d;
        for (int i = 0; i < n; ++i) d.push_back(RandomNext());
        RandomSeed(seed);
        return d;
    }
};

TEST_F(MathTest, ChanceDrawsOneNumberAndComparesItsPercentage) {
    const std::vector<float> d = Draws(7, 200);
    for (int i = 0; i < 100; ++i) {
        const float percent = static_cast<float>(i % 101);
        // Chance uses one draw r and wins when percent >= 100*r. For example, r = 0.425 gives 0
        // for percent 42 and 1 for percent 43. The loop keeps percent between 0 and 99.
        EXPECT_EQ(percent >= 100.0f * d[i] ? 1.0f : 0.0f, Chance(percent)) << i;
    }
    // A hundred calls have used d[0..99], so the next raw draw must be d[100]; this proves Chance
    // takes exactly one draw per call.
    EXPECT_EQ(d[100], RandomNext()) << "one draw per call";
}

TEST_F(MathTest, ChanceAtTheEnds) {
    RandomSeed(3);
    // Whatever the draw, percentages of 100 or more always win and negative ones never do; 500
    // rounds try many different draws.
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(1.0f, Chance(100));
        EXPECT_EQ(1.0f, Chance(150));
        EXPECT_EQ(0.0f, Chance(-1));
    }
}

TEST_F(MathTest, RandomRangeReplaysItsDrawsWithTheSignRollLast) {
    const std::vector<float> d = Draws(11, 4000);
    std::size_t k = 0;
    for (int call = 0; call < 1000; ++call) {
        float value;
        // The loop replays RandomRange's use of the stream: value = base + floor(range*r), drawn
        // again while it equals the excluded value. For example, r = 0.3 gives 1 + floor(1.2) = 2,
        // which is excluded, so a next r = 0.8 gives 4.
        do value = 1 + std::floor(4 * d[k++]);
        while (value == 2);
        // A "+" sign still takes its roll, and skipping it here would shift every later expected
        // value by one draw.
        k++;  // the sign roll
        EXPECT_EQ(value, RandomRange(4, 1, 2, "+")) << call;
    }
    EXPECT_EQ(d[k], RandomNext()) << "each call drew its values and one sign roll";
}

struct RangeCase {
    float range, base, exclude;
    const char* sign;
    // The seen set must equal this list exactly, so a value that is allowed but never appears
    // fails as well.
    std::vector<float> values;  // every value that may come, and each does in 2000 calls
};

TEST_F(MathTest, RandomRangeGivesEveryValueOfItsRangeButTheExcludedOne) {
    // The exclusion applies before the sign. In {3, 1, 1, "-"} the value 1 is dropped and 2 and 3
    // are negated to -2 and -3. In {2, 0, 0} only 1 is left.
    const RangeCase cases[] = {
        {4, 1, 0, "+", {1, 2, 3, 4}},
        {2, 0, 0, "+", {1}},
        {1, 5, 0, "+", {5}},
        {3, 1, 0, "-", {-1, -2, -3}},
        {3, 1, 1, "-", {-2, -3}},
        {3, 1, 0, "", {1, 2, 3}},
        {10, -5, -5, "+", {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
    };
    RandomSeed(5);
    for (const RangeCase& c : cases) {
        std::map<float, int> seen;
        std::string sign = c.sign;
        for (int i = 0; i < 2000; ++i) seen[RandomRange(c.range, c.base, c.exclude, sign)]++;
        EXPECT_EQ(c.sign, sign) << "only \"~\" is ever changed";
        std::vector<float> got;
        for (const auto& [v, n] : seen) got.push_back(v);
        std::vector<float> want = c.values;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, got) << "range " << c.range << " base " << c.base << " exclude " << c.exclude;
    }
}

TEST_F(MathTest, ATildeSignTurnsIntoMinusForGoodOnAWonRoll) {
    const std::vector<float> d = Draws(21, 10);
    // The first call draws its value, then the sign roll d[1].
    const bool turns = 50 >= 100.0f * d[1];
    std::string sign = "~";
    const float first = RandomRange(6, 1, 0, sign);
    EXPECT_EQ(turns ? "-" : "~", sign);
    EXPECT_EQ((turns ? -1 : 1) * (1 + std::floor(6 * d[0])), first);

    int turned = 0;
    for (int i = 0; i < 400; ++i) {
        std::string s = "~";
        if (RandomRange(6, 1, 0, s) < 0) {
            ++turned;
            EXPECT_EQ("-", s);
        }
    }
    // About half of the 400 calls should turn; the bounds allow for chance but catch a sign that
    // never or always turns.
    EXPECT_GT(turned, 140);
    EXPECT_LT(turned, 260);

    std::string minus = "-";
    // Once the string is "-", every call stays negative and the string is left as it is.
    for (int i = 0; i < 50; ++i) EXPECT_LT(RandomRange(6, 1, 0, minus), 0);
    EXPECT_EQ("-", minus);
}

TEST_F(MathTest, ARangeThatCanOnlyGiveTheExcludedValueIsAnErrorNotAHang) {
    // Range 1 from base 5 and range 0 from base 3 can only give the excluded value, so the call
    // raises code 5 instead of redrawing forever; range 2 from base 5 can give 6 and raises
    // nothing.
    EXPECT_EQ(5u, RaisedCode([] { RandomRange(1, 5, 5, "+"); }));
    EXPECT_EQ(5u, RaisedCode([] { RandomRange(0, 3, 3, "+"); }));
    EXPECT_EQ(5u, RaisedCode([] { RandomRange(-0.5f, 3, 2, "+"); }));
    EXPECT_EQ(0u, RaisedCode([] { RandomRange(2, 5, 5, "+"); }));
}

TEST(OppositeDirection, TurnsTheFourDirectionsRoundAndNothingElse) {
    // Only 1 and 3, and 2 and 4, swap; every other input gives 0.
    const std::pair<int, int> table[] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}, {0, 0}, {5, 0}, {-1, 0}, {8, 0}};
    for (const auto& [dir, opposite] : table) EXPECT_EQ(opposite, OppositeDirection(dir)) << dir;
}

Colour ConsoleColour() { return images::Get(ConsoleHandle()).fg; }

TEST_F(MathTest, LogLinesGoToTheConsoleAsTheyAreInTheirLevelsColour) {
    Game.DebugLevel = 2;
    ScreenImage = ImageNew(64, 64);
    const Handle other = ImageNew(8, 8);
    // Levels 0, 4 and -1 keep the colour left by level 3, so this table's order matters.
    const std::pair<int, Colour> levels[] = {
        {1, ColorRgb(128, 128, 128)}, {2, ColorRgb(0, 255, 0)}, {3, ColorRgb(255, 0, 0)},
        {0, ColorRgb(255, 0, 0)},  // keeps the last colour
        {4, ColorRgb(255, 0, 0)},  {-1, ColorRgb(255, 0, 0)},
    };
    for (const auto& [level, colour] : levels) {
        // Another destination is set before each line so the test can check that LogMessage
        // selects ScreenImage again afterwards.
        ImageSetDest(other);
        testing::internal::CaptureStderr();
        LogMessage("Engine -> Test line.", level);
        EXPECT_EQ("Engine -> Test line.\n", testing::internal::GetCapturedStderr()) << level;
        EXPECT_EQ(colour, ConsoleColour()) << level;
        EXPECT_EQ(ScreenImage, ImageGetDest()) << "the shown page is the destination again";
    }
}

TEST_F(MathTest, ALogLineBeforeTheLayersExistLeavesThePlatformsPageSelected) {
    Game.DebugLevel = 1;
    testing::internal::CaptureStderr();
    LogMessage("Engine -> Initializing.", 1);
    EXPECT_EQ("Engine -> Initializing.\n", testing::internal::GetCapturedStderr());
    // ResetGlobals has left ScreenImage unmade, and the destination must remain the platform's
    // page from ScreenGet().
    EXPECT_EQ(ScreenGet(), ImageGetDest());
}

}  // namespace
