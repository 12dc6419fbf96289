// Running a game function through the headless back end: frame budget (and
// the test fixture's own bound on passes), the error trap, ProgramEnd, the
// shown page and screenshots.
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_folder.h"
#include "image_store.h"
#include "runtime.h"
#include "platform_fixture.h"

namespace {

void EndlessLoop() {
    for (;;) FrameLimit(60);
}

class BudgetTest : public PlatformTest {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.frameBudget = 30;
        return c;
    }
};

TEST_F(BudgetTest, PlatformRunReturnsWhenTheFrameBudgetIsSpent) {
    EXPECT_EQ(PlatformRun(0, nullptr, EndlessLoop), 0);
    EXPECT_EQ(headless::Frame(), 30);
    EXPECT_NEAR(headless::Now(), 31.0 / 60, 1e-9) << "the pass after the last one waited, then ended";
}

// The fixture's own bound for a test that sets no budget: a wait that never
// ends (a screen waiting for a key no script presses) ends there and fails
// its test by name, instead of holding the run until its time limit.
class BoundedFixture : public PlatformTest {
public:
    static constexpr int kBound = 50;
    int PassesAtMost() const override { return kBound; }
    void Begin() { SetUp(); }
    void End() { TearDown(); }

private:
    void TestBody() override {}
};
BoundedFixture* g_bounded = nullptr;  // for EXPECT_NONFATAL_FAILURE, which sees no locals

TEST(PlatformFixture, ATestStillRunningAfterItsBoundOfPassesFails) {
    const struct {
        const char* what;
        int passes;  // before a key comes
        bool fails;
    } cases[] = {
        {"a test that ends within the bound", BoundedFixture::kBound - 1, false},
        // Without the bound the wait ends here and no failure is told.
        {"a screen waiting for a key no script presses", 100 * BoundedFixture::kBound, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoundedFixture fixture;
        g_bounded = &fixture;
        fixture.Begin();
        bool ended = false;
        try {
            for (int pass = 0; pass < c.passes && KeyRead().empty(); ++pass) FrameLimit(60);
        } catch (const ProgramExit&) {
            ended = true;
        }
        EXPECT_EQ(c.fails, ended) << "the run ended at the bound";
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(g_bounded->End(), "still running after 50 passes: a wait that never ends");
        else
            fixture.End();
        g_bounded = nullptr;
    }
}

class TimeBudgetTest : public PlatformTest {
protected:
    headless::Config Config() const override {
        headless::Config c;
        c.timeBudget = 0.5;
        c.serviceSleep = 0;
        return c;
    }
};

TEST_F(TimeBudgetTest, ATimeBudgetEndsABusyLoop) {
    EXPECT_EQ(PlatformRun(0, nullptr, [] {
                  for (;;) ServiceEvents();
              }),
              0);
    EXPECT_NEAR(headless::Now(), 0.5, 0.002);
}

int g_passes = 0;
void ThreePassesThenEnd() {
    for (g_passes = 0; g_passes < 3; ++g_passes) FrameLimit(60);
    ProgramEnd();
}

TEST(HeadlessRun, PlatformRunWithoutStartUsesItsOwnRun) {
    EXPECT_FALSE(headless::Started());
    EXPECT_EQ(PlatformRun(0, nullptr, ThreePassesThenEnd), 0);
    EXPECT_EQ(g_passes, 3);
    EXPECT_FALSE(headless::Started());
}

// ---------------------------------------------------------------- the error trap

struct Trapped {
    int entered = 0;
    std::uint32_t code = 0;
    std::string file;
    int line = 0;
} g_trapped;
int g_raiseLine = 0;

void RecordAndEnd() {
    ++g_trapped.entered;
    g_trapped.code = ErrorCode();
    g_trapped.file = ErrorIncludeFile();
    g_trapped.line = ErrorIncludeLine();
    ProgramEnd();
}

class ErrorRunTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_trapped = Trapped{};
    }
};

TEST_F(ErrorRunTest, ARaisedErrorReachesTheArmedHandlerWithItsPlace) {
    int status = PlatformRun(0, nullptr, [] {
        ErrorTrap(RecordAndEnd);
        FrameLimit(60);
        g_raiseLine = __LINE__ + 1;
        ErrorRaise(93);
    });
    EXPECT_EQ(status, 0) << "the handler ends the program through ProgramEnd";
    EXPECT_EQ(g_trapped.entered, 1);
    EXPECT_EQ(g_trapped.code, 93u);
    EXPECT_EQ(g_trapped.file, "headless_test.cpp");
    EXPECT_EQ(g_trapped.line, g_raiseLine);
}

TEST_F(ErrorRunTest, ErrorsThatNeverReachTheHandlerEndWithStatus1) {
    struct Case {
        const char* name;
        GameMain game;
    };
    const Case cases[] = {
        {"no handler armed", [] { ErrorRaise(53); }},
        {"critical code", [] {
             ErrorTrap(RecordAndEnd);
             ErrorRaise(11);
         }},
        {"error inside the handler", [] {
             ErrorTrap([] {
                 ++g_trapped.entered;
                 ErrorRaise(5);
             });
             ErrorRaise(62);
         }},
    };
    for (const Case& c : cases) {
        headless::Start();
        g_trapped = Trapped{};
        EXPECT_EQ(PlatformRun(0, nullptr, c.game), 1) << c.name;
        EXPECT_LE(g_trapped.entered, 1) << c.name;
    }
}

TEST_F(ErrorRunTest, QuittingTheWindowEndsTheRunAtTheNextSafePoint) {
    headless::OnFrameDo(5, [] { headless::CloseWindow(); });
    EXPECT_EQ(PlatformRun(0, nullptr, EndlessLoop), 0);
    EXPECT_EQ(headless::Frame(), 5);
}

// ---------------------------------------------------------------- pages

class PageTest : public PlatformTest {};

TEST_F(PageTest, TheStartPageIsShownUntilTheGameShowsOne) {
    Handle start = ScreenGet();
    EXPECT_EQ(ImageWidth(start), 1024);
    EXPECT_EQ(ImageHeight(start), 768);
    EXPECT_EQ(ImageGetDest(), start) << "printing lands on the shown page at start-up";
    Handle page = ImageNew(320, 200);
    ScreenSet(page);
    EXPECT_EQ(ScreenGet(), page);
    EXPECT_EQ(RaisedCode([] { ScreenSet(12345); }), 258u);
    EXPECT_EQ(RaisedCode([] { ScreenSet(0); }), 258u);
    EXPECT_EQ(ScreenGet(), page);
}

TEST_F(PageTest, TheLegacyTextScreenHas80ColumnsAnd30Rows) {
    Handle page = ScreenLegacyText();
    EXPECT_EQ(ScreenGet(), page);
    EXPECT_EQ(ImageGetDest(), page);
    EXPECT_EQ(TextColumns(), 80);
    EXPECT_EQ(TextRows(), 30);
    EXPECT_EQ(ScreenLegacyColour(14), ColorRgb(255, 255, 85));
    EXPECT_EQ(ScreenLegacyColour(4), ColorRgb(170, 0, 0));
    EXPECT_EQ(RaisedCode([] { ScreenLegacyColour(16); }), 5u);
}

TEST_F(PageTest, EachPassHandsThePageOverAboutSixtyTimesASecond) {
    for (int i = 0; i < 60; ++i) FrameLimit(60);
    EXPECT_NEAR(headless::Presents(), 60, 1);
    int before = headless::Presents();
    double start = headless::Now();
    while (headless::Now() < start + 1) ServiceEvents();  // a loop without a frame limit
    EXPECT_LE(headless::Presents() - before, 63);
    EXPECT_GE(headless::Presents() - before, 55);
}

TEST_F(PageTest, ASlowLoopHandsEachPageOverOnceNotDuringItsWait) {
    for (int i = 0; i < 10; ++i) FrameLimit(5);
    EXPECT_EQ(headless::Presents(), 10);
}

// The display gets each pass's page at the same point of its period whatever
// the pass's work, so that a pass with more work than the one before does not
// show its page later; a pass whose work runs past that point hands it over
// at once.
TEST_F(PageTest, APageGoesToTheDisplayAtOnePointOfItsPeriod) {
    constexpr double kPeriod = 1.0 / 60;
    Handle page = ImageNew(64, 48);
    ScreenSet(page);
    ImageSetDest(page);
    std::vector<double> handed;
    headless::OnPresentDo([&] { handed.push_back(headless::Now()); });
    FrameLimit(60);
    // A pass's work, and how far into its period its page goes over: after a
    // late one, the display's shortest time between two pages holds the next
    // back, and the point comes back by that much less than a period a pass.
    const double late = 0.012 - kPeriod + screen::kPresentInterval;
    const struct {
        double work, handedAt;
    } passes[] = {
        {0.001, runtime::kHandOverAt}, {0.006, runtime::kHandOverAt}, {0.001, runtime::kHandOverAt},
        {0.012, 0.012},                {0.0, late},                  {0.0, late - kPeriod + screen::kPresentInterval},
    };
    for (std::size_t i = 0; i < std::size(passes); ++i) {
        const double start = headless::Now();
        DrawPixel(static_cast<double>(i), 0, ColorRgb(255, 255, 255));
        BusyFor(passes[i].work);
        handed.clear();
        FrameLimit(60);
        ASSERT_EQ(handed.size(), 1u) << "pass " << i;
        EXPECT_NEAR(handed[0] - start, passes[i].handedAt, 1e-9) << "pass " << i;
        EXPECT_NEAR(headless::Now() - start, kPeriod, 1e-9) << "the pass's period is kept";
    }
    headless::OnPresentDo(nullptr);
}

// Between passes (a transition's steps, say) a changed page goes to the display
// at the first moment it may, not at the end of a wait's slice; a picture
// handed over sooner than that after the one before waits for it.
TEST_F(PageTest, AChangedPageGoesToTheDisplayTheMomentItMay) {
    Handle page = ImageNew(64, 48);
    ScreenSet(page);
    ImageSetDest(page);
    std::vector<double> handed;
    headless::OnPresentDo([&] { handed.push_back(headless::Now()); });
    ClockDelay(0.001);
    ASSERT_EQ(handed.size(), 1u);
    const double first = handed[0];

    DrawPixel(1, 0, ColorRgb(255, 255, 255));
    ClockDelay(0.005);
    EXPECT_EQ(handed.size(), 1u) << "too soon after the one before";
    ClockDelay(0.02);
    ASSERT_GE(handed.size(), 2u);
    EXPECT_NEAR(handed[1], first + screen::kPresentInterval, 1e-9);

    BusyFor(0.02);
    DrawPixel(2, 0, ColorRgb(255, 255, 255));
    const double drawn = headless::Now();
    std::size_t before = handed.size();
    ScreenPresentWhenDue();
    ASSERT_EQ(handed.size(), before + 1);
    EXPECT_NEAR(handed.back(), drawn, 1e-9) << "the one before went long enough ago";
    ScreenPresentWhenDue();
    EXPECT_EQ(handed.size(), before + 1) << "nothing new: no hand-over and no wait";
    EXPECT_NEAR(headless::Now(), drawn, 1e-9);

    BusyFor(0.004);
    DrawPixel(3, 0, ColorRgb(255, 255, 255));
    before = handed.size();
    ScreenPresentWhenDue();
    ASSERT_EQ(handed.size(), before + 1);
    EXPECT_NEAR(handed.back(), drawn + screen::kPresentInterval, 1e-9);
    headless::OnPresentDo(nullptr);
}

TEST_F(PageTest, ABusyLoopWatchingTheClockEnds) {
    double start = ClockSeconds();
    while (ClockSeconds() <= start + 3) ServiceEvents();
    EXPECT_GT(headless::Now(), 3.0);
    EXPECT_LT(headless::Now(), 3.1);
}

TEST_F(PageTest, WindowTitle) {
    WindowSetTitle("Quenholt v1.2");
    EXPECT_EQ(headless::Title(), "Quenholt v1.2");
}

TEST_F(PageTest, ScreenshotOfTheShownPage) {
    static std::string path;
    const TempFolder temp("quenholt-shot");
    path = (temp.Path() / "shot.png").string();
    headless::OnFrameDo(2, [] {
        EXPECT_TRUE(headless::SavePage(path));
        headless::CloseWindow();
    });
    EXPECT_EQ(PlatformRun(0, nullptr, [] {
                  Handle page = ImageNew(64, 48);
                  ScreenSet(page);
                  ImageSetDest(page);
                  ImageClear();
                  DrawLine(10, 10, 20, 20, ColorRgb(255, 0, 0), LineMode::BoxFill);
                  for (;;) FrameLimit(60);
              }),
              0);
    Handle shot = ImageLoad(path);
    ASSERT_GT(shot, 0);
    EXPECT_EQ(ImageWidth(shot), 64);
    ImageSetSource(shot);
    EXPECT_EQ(PixelRead(15, 15), ColorRgb(255, 0, 0));
    EXPECT_EQ(PixelRead(5, 5), ColorRgb(0, 0, 0));
    std::filesystem::remove(path);
}

// ProgramEnd: a line break on the bottom text row (the page scrolls up one
// row), then the message at the start of that row; typed keys are dropped.
TEST_F(PageTest, ProgramEndPrintsOnTheBottomRowOfTheShownPage) {
    Handle page = ImageNew(640, 480);
    ImageClear();  // the start page is the destination: leave it, print on the shown page
    ScreenSet(page);
    ImageSetDest(page);
    ImageClear();
    int h = FontHeight(FontGet());
    int bottomTop = (TextRows() - 1) * h;
    DrawLine(600, bottomTop, 639, bottomTop + h - 1, ColorRgb(0, 255, 0), LineMode::BoxFill);  // a marker
    Handle other = ImageNew(8, 8);
    ImageSetDest(other);  // ProgramEnd prints on the shown page whatever the destination
    headless::ScriptType(0, "xyz");
    ServiceEvents();

    EXPECT_THROW(ProgramEnd(), ProgramExit);
    ImageSetSource(page);
    EXPECT_EQ(PixelRead(620, bottomTop - h + 2), ColorRgb(0, 255, 0)) << "scrolled up by one row";
    EXPECT_NE(PixelRead(620, bottomTop + 2), ColorRgb(0, 255, 0));
    bool ink = false;
    for (int y = bottomTop; y < bottomTop + h; ++y)
        for (int x = 0; x < 40; ++x) ink = ink || (PixelRead(x, y) & 0xFFFFFF) != 0;
    EXPECT_TRUE(ink) << "the message starts at column 1 of the bottom row";
    EXPECT_EQ(KeyRead(), "");
}

}  // namespace
