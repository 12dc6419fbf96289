// The controller set-up dialogue, driven by typed keys and a scripted pad.
#include "controller/ControllerSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/Controller.h"
#include "core/Global.h"
#include "core/scratch_dir.h"
#include "ui/ui_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The answers, each typed a while after the one before: the dialogue throws
// away what was typed before its question.
constexpr int kFirstAnswer = 40, kAnswerGap = 10;

class ControllerSetupTest : public PlatformTest {
protected:
    // A dialogue that waits for ever ends the test instead of hanging it.
    headless::Config Config() const override {
        headless::Config c;
        c.frameBudget = 2000;
        return c;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        page_ = ImageNew(1024, 768);
        ScreenSet(page_);
        ImageSetDest(page_);
        ImageClear();
        font_ = FontGet();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The device number at frame 1, Y at frame `ready`, then one answer each
    // for A, B, Start, the up-down axis and the left-right axis.
    static void TypeAnswers(const std::string& device, int ready, const std::vector<std::string>& answers) {
        headless::ScriptType(1, device + "\r");
        headless::ScriptType(ready, "y");
        int frame = std::max(ready, kFirstAnswer);
        for (const std::string& answer : answers) {
            headless::ScriptType(frame, answer + "\r");
            frame += kAnswerGap;
        }
    }

    bool RowShows(int row, const std::string& text, int column = 1) const {
        return CellsShow(page_, font_, row, column, text, static_cast<int>(text.size()));
    }

    Handle page_ = 0;
    Handle font_ = 0;
    ScratchDir dir_;
};

TEST_F(ControllerSetupTest, SavesAndEnablesTheTypedMapping) {
    dir_.Write("Data/Controller.inf", {0, 0, 0, 0, 0, 0, 0, 0});
    const int pad = headless::AddController("Test pad", 12, 4);
    TypeAnswers(std::to_string(pad), 10, {"1", "2", "10", "2", "1"});
    SetupController();

    EXPECT_EQ(pad, PadSetup.Device);
    EXPECT_EQ(1, PadSetup.Enabled);
    const Bytes expected = {0x03, 0x00, 0x01, 0x01, 0x02, 0x01, 0x02, 0x0A};
    EXPECT_EQ(dir_.Read("Data/Controller.inf"), expected);

    // The list, the question, and the first answers from row 30 on.
    EXPECT_TRUE(RowShows(1, " 1 )Keyboard"));
    EXPECT_TRUE(RowShows(2, " 2 )Mouse"));
    EXPECT_TRUE(RowShows(3, " 3 )Test pad"));
    EXPECT_TRUE(RowShows(5, "Select a device:? 3"));
    EXPECT_TRUE(RowShows(6, "Play with Controller to memorize what is what. Press 'Y' on keyboard when ready"));
    EXPECT_TRUE(RowShows(30, "Which button for 'A'? 1"));
    EXPECT_TRUE(RowShows(32, "Push Button for 'Start'? 10"));
    EXPECT_TRUE(RowShows(34, "Which Axis to use for DPad left and right? 1"));

    // Takes effect at once: the pad's A reaches the poll.
    headless::ScriptButton(headless::Frame(), pad, 1, true);
    FrameLimit(60);
    PollController();
    EXPECT_EQ(-1, Pad.ButtonA);
}

// Numbers the device does not have are refused key by key; an empty answer
// gives 0, which maps nothing.
TEST_F(ControllerSetupTest, RefusesNumbersOutsideTheDevicesCounts) {
    struct Case {
        std::string typed;
        int button;  // what a 12-button pad's A becomes
    };
    const Case cases[] = {
        {"12", 12}, {"13", 1}, {"200", 2}, {"0", 0}, {"", 0}, {"-1", 1}, {"x7", 7}, {"99", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        headless::Stop();
        headless::Start(Config());
        page_ = ImageNew(1024, 768);
        ScreenSet(page_);
        ImageSetDest(page_);
        const int pad = headless::AddController("Test pad", 12, 4);
        TypeAnswers(std::to_string(pad), 10, {c.typed, "1", "1", "5", "4"});
        SetupController();
        EXPECT_EQ(c.button, PadSetup.ButtonA);
        EXPECT_EQ(0, PadSetup.AxisY) << "axis 5 of 4 refused";
        EXPECT_EQ(4, PadSetup.AxisX);
    }
}

TEST_F(ControllerSetupTest, ANumberThatNamesNoDeviceLeavesOnlyZero) {
    TypeAnswers("7", 10, {"1", "2", "3", "1", "2"});
    SetupController();
    EXPECT_EQ(7, PadSetup.Device);
    EXPECT_EQ(1, PadSetup.Enabled);
    EXPECT_EQ(0, PadSetup.ButtonA);
    EXPECT_EQ(0, PadSetup.ButtonB);
    EXPECT_EQ(0, PadSetup.ButtonStart);
    EXPECT_EQ(0, PadSetup.AxisX);
    EXPECT_EQ(0, PadSetup.AxisY);
    const Bytes expected = {0x07, 0x00, 0x01, 0, 0, 0, 0, 0};
    EXPECT_EQ(dir_.Read("Data/Controller.inf"), expected);
    // Only the keyboard and the mouse: two lines.
    EXPECT_TRUE(RowShows(4, "Select a device:? 7"));
}

TEST_F(ControllerSetupTest, LiveTableShowsThePadAsOfItsLastEvent) {
    const int pad = headless::AddController("Test pad", 12, 4);
    const int other = headless::AddController("Other pad", 2, 1);
    headless::ScriptButton(5, pad, 12, true);
    headless::ScriptAxis(5, pad, 2, -0.25f);
    headless::ScriptButton(5, other, 1, true);  // taken, drawn by nobody
    headless::ScriptType(6, "abc");             // thrown away
    TypeAnswers(std::to_string(pad), 8, {"1", "2", "3", "1", "2"});

    // Four devices, a blank line, the question, the hint and a blank line:
    // the table starts on row 9.
    const std::string states = " 0  0  0  0  0  0  0  0  0   0   0  -1 ";
    bool shown = false;
    headless::OnFrameDo(7, [&] {
        shown = RowShows(9, "AXIS 1 ) ") && RowShows(9, " 0 ", 15) && RowShows(10, "AXIS 2 ) ") &&
                RowShows(10, "-.25 ", 15) && RowShows(12, "AXIS 4 ) ") && RowShows(14, "Button Table:") &&
                RowShows(15, " 1  2  3  4  5  6  7  8  9  10  11  12 ") &&
                RowShows(16, std::string(58, '=')) && RowShows(17, states);
        ImageSetDest(page_);
    });
    SetupController();
    EXPECT_TRUE(shown);
    EXPECT_EQ(1, PadSetup.ButtonA);
    EXPECT_EQ(2, PadSetup.AxisX);
}

// The keyboard's 512 buttons make a live table that runs on past row 30,
// where the questions start: each question stands on a row of its own, with
// nothing of the table beside or below it.
TEST_F(ControllerSetupTest, TheQuestionsStayReadableUnderTheKeyboardsLongTable) {
    const int columns = 1024 / FontWidth(font_), rows = 768 / FontHeight(font_);
    const std::string blank(static_cast<std::size_t>(columns), ' ');
    auto rowIs = [&](int row, const std::string& text) { return RowShows(row, text + blank.substr(text.size())); };
    headless::ScriptKey(5, 'q', true);
    headless::ScriptKey(6, 'q', false);
    bool tableAtRow30 = false;
    headless::OnFrameDo(8, [&] {
        tableAtRow30 = !rowIs(30, "");
        ImageSetDest(page_);
    });
    TypeAnswers("1", 10, {"1", "2", "3", "", ""});
    SetupController();
    ASSERT_TRUE(tableAtRow30) << "the table reaches the questions' row";

    EXPECT_TRUE(rowIs(30, "Which button for 'A'? 1"));
    EXPECT_TRUE(rowIs(31, "Which button for 'B'? 2"));
    EXPECT_TRUE(rowIs(32, "Push Button for 'Start'? 3"));
    EXPECT_TRUE(rowIs(33, "Which Axis to use for DPad up and down? "));
    EXPECT_TRUE(rowIs(34, "Which Axis to use for DPad left and right? "));
    for (int row = 35; row <= rows; ++row) EXPECT_TRUE(rowIs(row, "")) << "row " << row;
}

TEST_F(ControllerSetupTest, ShowControllerStateDrawsOnlyForTheChosenDevice) {
    const int pad = headless::AddController("Test pad", 3, 1);
    PadSetup.Device = static_cast<int16>(pad);
    headless::ScriptKey(0, 'q', true);
    headless::ScriptButton(0, pad, 2, true);
    FrameLimit(60);
    TextLocate(4, 1);

    ShowControllerState();  // the key's event: nothing drawn
    EXPECT_TRUE(RowShows(4, std::string(10, ' '), 1) && RowShows(7, std::string(10, ' ')));
    ShowControllerState();
    EXPECT_TRUE(RowShows(4, "AXIS 1 ) "));
    EXPECT_TRUE(RowShows(6, "Button Table:"));
    EXPECT_TRUE(RowShows(7, " 1  2  3 "));
    EXPECT_TRUE(RowShows(9, " 0 -1  0 "));
    EXPECT_EQ(4, TextCursorRow()) << "back to the row it started on";
    EXPECT_EQ(1, TextCursorColumn());
}

TEST_F(ControllerSetupTest, FlushKeysEmptiesTheTypedKeys) {
    headless::ScriptType(0, "12\r");
    FrameLimit(60);
    FlushKeys();
    EXPECT_EQ("", KeyRead());
}

}  // namespace
