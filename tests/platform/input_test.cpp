// Keys, typed keys, input devices and the numeric line input, driven by the
// headless back end's script.
#include <string>
#include <vector>

#include "image_store.h"
#include "input_state.h"
#include "platform_fixture.h"
#include "runtime.h"

namespace {

// Adds nothing to PlatformTest, so each test here runs with that fixture's set-up and tear-down
// around it.
class InputTest : public PlatformTest {};

// The key is read before each FrameLimit, so pass n sees the state after n frames. Down is
// scripted at frame 2 and up at frame 4, so only the third and fourth reads (passes 2 and 3) find
// it down.
TEST_F(InputTest, ScriptedKeysHoldFromTheirFrameOn) {
    headless::ScriptKey(2, 'w', true);
    headless::ScriptKey(4, 'w', false);
    std::vector<bool> seen;
    for (int pass = 0; pass < 6; ++pass) {
        seen.push_back(KeyDown('w'));
        FrameLimit(60);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false}));
}

// Both keys are scripted for frame 0, so ServiceEvents alone delivers them and no frame has to
// pass. Codes out of range, such as -1 or 1 << 20, read as up and raise nothing.
TEST_F(InputTest, ALetterIsDownByEitherCase) {
    headless::ScriptKey(0, 'A', true);
    headless::ScriptKey(0, 'q', true);
    ServiceEvents();
    EXPECT_TRUE(KeyDown('a'));
    EXPECT_TRUE(KeyDown('A'));
    EXPECT_TRUE(KeyDown('Q'));
    EXPECT_TRUE(KeyDown('q'));
    EXPECT_FALSE(KeyDown('b'));
    EXPECT_FALSE(KeyDown(-1));
    EXPECT_FALSE(KeyDown(1 << 20));
}

TEST_F(InputTest, KeyCodesOfTheSpecialKeys) {
    struct Case {
        int code, expected;
    };
    // The codes are compared with plain numbers, so a change to any of these constants fails here
    // and not only in the tests that use them.
    for (Case c : {Case{KeyF(1), 15104}, Case{KeyF(2), 15360}, Case{KeyF(5), 16128}, Case{KeyF(6), 16384},
                   Case{KeyF(10), 17408}, Case{KeyF(11), 34048}, Case{KeyF(12), 34304}, Case{KeyUp, 18432},
                   Case{KeyDownArrow, 20480}, Case{KeyLeft, 19200}, Case{KeyRight, 19712}})
        EXPECT_EQ(c.code, c.expected);
    headless::ScriptKey(1, KeyF(12), true);
    FrameLimit(60);
    // The raw number and KeyF(12) name the same key. F11's code lies next to it but stays up.
    EXPECT_TRUE(KeyDown(34304));
    EXPECT_FALSE(KeyDown(KeyF(11)));
}

// With nothing typed, KeyRead returns "" at once instead of waiting for a key.
TEST_F(InputTest, TypedKeysComeInOrderAndKeyReadNeverWaits) {
    EXPECT_EQ(KeyRead(), "");
    // The length 5 is needed because the text holds a NUL. The literal alone would end at the '\0'
    // and lose the last two keys.
    headless::ScriptType(1, std::string("ab\r\0;", 5));
    FrameLimit(60);
    double before = headless::Now();
    EXPECT_EQ(KeyRead(), "a");
    EXPECT_EQ(KeyRead(), "b");
    EXPECT_EQ(KeyRead(), "\r");
    EXPECT_EQ(KeyRead(), std::string("\0;", 2)) << "an extended key is one key of two bytes";
    EXPECT_EQ(KeyRead(), "");
    // The back end's clock has not moved, so none of the six reads waited.
    EXPECT_EQ(headless::Now(), before);

    // Frame 1 has already passed, so these keys arrive at the next poll. KeyFlush then drops all
    // three before any is read.
    headless::ScriptType(1, "xyz");  // a frame already reached: delivered at the next poll
    ServiceEvents();
    KeyFlush();
    EXPECT_EQ(KeyRead(), "");
}

// The window lost the keyboard: no key-up will come for the keys held then.
TEST_F(InputTest, ReleasingAllKeysLetsEveryHeldKeyUpOnce) {
    headless::ScriptKey(0, 'd', true);
    headless::ScriptKey(0, KeyLeft, true);
    FrameLimit(60);
    // Drains the two key-down events, so the count below sees only the events that ReleaseAllKeys
    // makes.
    while (DeviceNextInput() != 0) {}
    ASSERT_TRUE(KeyDown('d'));
    ASSERT_TRUE(KeyDown(KeyLeft));

    input::ReleaseAllKeys();
    EXPECT_FALSE(KeyDown('d'));
    EXPECT_FALSE(KeyDown(KeyLeft));
    int ups = 0;
    while (DeviceNextInput() == 1) ++ups;
    // One up for each of the two held keys, 'd' and KeyLeft, and both come from device 1.
    EXPECT_EQ(ups, 2) << "each held key comes up as an event of the keyboard";
    // DeviceButton reads the device whose event was taken last, here the keyboard, whose 'd' is
    // now up.
    EXPECT_FALSE(DeviceButton('d'));

    input::ReleaseAllKeys();
    EXPECT_EQ(DeviceNextInput(), 0) << "keys already up make no events";
}

// ---------------------------------------------------------------- taps between looks

// A loop that looks at a key once a pass. Steps: D and U the key going down
// and up (the back end's events), R a read, P the next pass (FrameLimit at 10
// a second), A all keys let go (the window lost the keyboard).
TEST_F(InputTest, AKeyTappedBetweenTwoLooksIsDownAtTheNextLookOnly) {
    struct Case {
        const char* what;
        const char* steps;
        const char* reads;  // 1 down, 0 up, one per R
    };
    const Case cases[] = {
        {"a tap within a pass", "PDUR PR PR", "010"},
        {"a tap comes back at no later look", "PDU PR PR PR PR", "1000"},
        {"two taps within a pass count as one", "PDUDU PR PR", "10"},
        {"a key held across a look", "PD PR PR U PR", "110"},
        {"a press the pass read already", "PDRU PR", "10"},
        {"a tap no look reads is gone a pass later", "PDU P PR", "0"},
        {"down in one pass, up in the next", "PD P U PR", "0"},
        {"a tap read twice in its look", "PDU PRR PR", "110"},
        {"a tap before the keyboard was lost", "PDUA PR", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarting the back end lets each case begin with no key held and no tap left over from
        // the case before.
        headless::Stop();
        headless::Start();
        std::string reads;
        // Take "PDUR PR PR": the tap and the first read happen in one pass, giving 0. The next
        // pass's read gives 1, and the one after gives 0. That yields "010".
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
                case 'D': input::KeyEvent(27, true); break;
                case 'U': input::KeyEvent(27, false); break;
                case 'R': reads += KeyDown(27) ? '1' : '0'; break;
                case 'P': FrameLimit(10); break;
                case 'A': input::ReleaseAllKeys(); break;
                // Spaces in the steps only group the passes for the reader and do nothing here.
                default: break;
            }
        }
        EXPECT_EQ(c.reads, reads);
    }
}

// The real timing: a tap of 20 ms in the middle of a 100 ms pass, pressed and
// let go by handlers that run at the safe points of the pass's wait.
void PressEsc() {
    input::KeyEvent(27, true);
    // Each handler switches its own timer off, so it runs once. Timer 2 being off afterwards shows
    // that the let-go ran.
    EventTimerSwitch(1, TimerSwitch::Off);
}
void LetGoOfEsc() {
    input::KeyEvent(27, false);
    EventTimerSwitch(2, TimerSwitch::Off);
}

TEST_F(InputTest, ATapShorterThanThePassIsSeenByTheNextLookAndByInputWaits) {
    for (const bool inputWait : {false, true}) {
        SCOPED_TRACE(inputWait ? "an input wait's pass" : "a FrameLimit pass");
        headless::Stop();
        headless::Start();
        // Starts the pass boundary here, so the timers below fall at 0.04 s and 0.06 s, inside the
        // next 0.1 s pass.
        FrameLimit(10);
        ASSERT_EQ(1, EventTimerNew());
        ASSERT_EQ(2, EventTimerNew());
        EventTimerSet(1, 0.04, PressEsc);
        EventTimerSet(2, 0.06, LetGoOfEsc);
        EventTimerSwitch(1, TimerSwitch::On);
        EventTimerSwitch(2, TimerSwitch::On);
        // The same 0.1 s pass taken as an input wait instead of through FrameLimit.
        if (inputWait) runtime::WaitPass(0.1);
        else FrameLimit(10);
        EXPECT_FALSE(EventTimerOn(2)) << "the key went up within the pass";
        EXPECT_TRUE(KeyDown(27));
        // The look after the tap's own pass finds the key up again.
        FrameLimit(10);
        EXPECT_FALSE(KeyDown(27));
    }
}

// ---------------------------------------------------------------- devices

TEST_F(InputTest, DevicesAreKeyboardMouseThenControllers) {
    // With no controller added there are two devices, the keyboard as 1 and the mouse as 2.
    EXPECT_EQ(DeviceCount(), 2);
    // AddController returns the new device's number, which comes after the mouse.
    int pad = headless::AddController("Test pad", 12, 4);
    EXPECT_EQ(pad, 3);
    EXPECT_EQ(DeviceCount(), 3);
    EXPECT_NE(DeviceName(1).find("Keyboard"), std::string::npos);
    EXPECT_NE(DeviceName(2).find("Mouse"), std::string::npos);
    EXPECT_NE(DeviceName(3).find("Test pad"), std::string::npos);
    EXPECT_EQ(DeviceButtonCount(3), 12);
    EXPECT_EQ(DeviceAxisCount(3), 4);
    EXPECT_EQ(DeviceAxisCount(2), 2);
}

TEST_F(InputTest, EventsAreTakenOneByOneWithTheStateAsOfEach) {
    int pad = headless::AddController("Pad", 4, 2);
    headless::ScriptButton(1, pad, 2, true);
    headless::ScriptAxis(1, pad, 1, 0.75f);
    headless::ScriptKey(1, 'e', true);
    headless::ScriptAxis(1, pad, 2, -3.0f);  // clamped
    // The events are scripted for frame 1, so before that frame the queue is empty.
    EXPECT_EQ(DeviceNextInput(), 0);
    FrameLimit(60);

    ASSERT_EQ(DeviceNextInput(), pad);
    EXPECT_TRUE(DeviceButton(2));
    EXPECT_FALSE(DeviceButton(1));
    // Each taken event updates only its own part of the device's state. Axis 1 stays 0 until its
    // own event is taken.
    EXPECT_EQ(DeviceAxis(1), 0.0f) << "the axis event is still queued";
    ASSERT_EQ(DeviceNextInput(), pad);
    EXPECT_EQ(DeviceAxis(1), 0.75f);
    ASSERT_EQ(DeviceNextInput(), 1) << "keyboard events share the queue";
    EXPECT_TRUE(DeviceButton('e'));
    ASSERT_EQ(DeviceNextInput(), pad);
    EXPECT_EQ(DeviceAxis(2), -1.0f);
    EXPECT_EQ(DeviceNextInput(), 0);
    EXPECT_TRUE(DeviceButton(2)) << "the current device keeps its last state";
}

TEST_F(InputTest, ButtonsAndAxesOutOfRangeRaiseError5) {
    int pad = headless::AddController("Pad", 3, 2);
    headless::ScriptButton(0, pad, 1, true);
    ServiceEvents();
    ASSERT_EQ(DeviceNextInput(), pad);
    // The pad has buttons 1 to 3 and axes 1 to 2. Zero, negatives and anything past the count
    // raise code 5, while the last valid number raises nothing (0).
    for (int n : {0, -1, 4}) EXPECT_EQ(RaisedCode([n] { DeviceButton(n); }), 5u) << n;
    for (int n : {0, 3}) EXPECT_EQ(RaisedCode([n] { DeviceAxis(n); }), 5u) << n;
    EXPECT_EQ(RaisedCode([] { DeviceButton(3); }), 0u);
    EXPECT_EQ(RaisedCode([] { DeviceAxis(2); }), 0u);
    // Only devices 1 to 3 exist: the keyboard, the mouse and this pad.
    for (int d : {0, 4}) {
        EXPECT_EQ(RaisedCode([d] { DeviceName(d); }), 5u) << d;
        EXPECT_EQ(RaisedCode([d] { DeviceButtonCount(d); }), 5u) << d;
    }
}

TEST_F(InputTest, AFullQueueDropsTheOldestButKeepsTheStateRight) {
    int pad = headless::AddController("Pad", 1, 0);
    // The presses alternate down and up. i = 3000 is even, so the last change is down.
    for (int i = 0; i < 3001; ++i) headless::ScriptButton(1, pad, 1, i % 2 == 0);
    FrameLimit(60);
    int taken = 0;
    while (DeviceNextInput() != 0) ++taken;
    // The queue cannot hold all 3001 events, so the oldest are dropped. DeviceButton still shows
    // the state after the last change.
    EXPECT_LT(taken, 3001);
    EXPECT_TRUE(DeviceButton(1)) << "the last change (down) wins";
}

TEST_F(InputTest, AMovingMouseKeepsOneMoveInTheQueue) {
    int pad = headless::AddController("Pad", 2, 0);
    // Fifty moves of device 2 (the mouse), axis 1, from 0.01 to 0.50.
    for (int i = 1; i <= 50; ++i) headless::ScriptAxis(1, 2, 1, i / 100.0f);
    headless::ScriptButton(1, pad, 1, true);
    headless::ScriptButton(1, 2, 1, true);
    FrameLimit(60);
    ASSERT_EQ(DeviceNextInput(), 2);
    // The fifty moves merge into one event at the first move's place in the queue, holding the
    // latest value, 0.50.
    EXPECT_FLOAT_EQ(DeviceAxis(1), 0.5f);
    EXPECT_EQ(DeviceNextInput(), pad) << "the controller's event is not buried under mouse moves";
    ASSERT_EQ(DeviceNextInput(), 2);
    EXPECT_TRUE(DeviceButton(1));
    EXPECT_EQ(DeviceNextInput(), 0);
}

// ---------------------------------------------------------------- numeric line input

struct InputCase {
    const char* name;
    int min, max;
    const char* typed;
    int expected;
};

// Runs the test below once for each InputCase given to INSTANTIATE_TEST_SUITE_P.
class TextInputNumberTest : public PlatformTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(TextInputNumberTest, AcceptsOnlyKeysThatKeepANumberInRange) {
    const InputCase& c = GetParam();
    Handle page = ImageNew(640, 480);
    ImageSetDest(page);
    // The keys are scripted for frame 2, so TextInputNumber must wait through frames until they
    // come.
    headless::ScriptType(2, c.typed);
    EXPECT_EQ(TextInputNumber("Which button for 'A'", c.min, c.max), c.expected);
    EXPECT_EQ(TextCursorRow(), 2) << "Enter ends the line";
    // Enter moves the cursor to column 1 of the next row.
    EXPECT_EQ(TextCursorColumn(), 1);
}

// A key is taken only if the number stays within range. In "200", the second '0' would make 200 >
// 127. In "-129", the '9' would go below -128. In "007", every zero after the first is refused.
// With a range of 5 to 20, Enter after "1" is ignored and Enter after "15" ends the line.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextInputNumberTest,
    ::testing::Values(InputCase{"Plain", -128, 127, "42\r", 42}, InputCase{"Negative", -128, 127, "-5\r", -5},
                      InputCase{"TooLargeRefusedKeyByKey", -128, 127, "200\r", 20},
                      InputCase{"MinusRefusedWithoutNegatives", 0, 10, "-3\r", 3},
                      InputCase{"EmptyGivesZero", -32768, 32767, "\r", 0},
                      InputCase{"LoneMinusGivesZero", -32768, 32767, "-\r", 0},
                      InputCase{"Backspace", -128, 127, "12\b7\r", 17},
                      InputCase{"LettersIgnored", -128, 127, "1a2Y\r", 12},
                      InputCase{"NoLeadingZeros", -128, 127, "007\r", 0},
                      InputCase{"EnterWaitsForARangeReached", 5, 20, "1\r5\r", 15},
                      InputCase{"LowestValue", -128, 127, "-128\r", -128},
                      InputCase{"BelowLowestRefused", -128, 127, "-129\r", -12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TextInputNumberLeavesLaterKeysQueued) {
    headless::ScriptType(1, "7\r8");
    EXPECT_EQ(TextInputNumber("n", 0, 9), 7);
    // Keys typed after Enter remain queued for later reads.
    EXPECT_EQ(KeyRead(), "8");
}

TEST_F(InputTest, TextInputNumberEchoesOnTheDestination) {
    Handle page = ImageNew(640, 480);
    ImageSetDest(page);
    headless::ScriptType(1, "9\r");
    // An empty prompt still echoes "? " before the typed digit.
    TextInputNumber("", 0, 9);
    // "? 9" in the first row: the cells of '?' and '9' have ink, the blank between has none.
    int w = FontWidth(FontGet()), h = FontHeight(FontGet());
    // Whether any pixel in the first text row's cell has a non-zero colour, with the top byte
    // ignored.
    auto ink = [&](int cell) {
        const images::Image& im = images::Get(page);
        for (int y = 0; y < h; ++y)
            for (int x = cell * w; x < (cell + 1) * w; ++x)
                if (im.px[static_cast<std::size_t>(y) * im.w + x] & 0x00FFFFFF) return true;
        return false;
    };
    EXPECT_TRUE(ink(0));
    EXPECT_FALSE(ink(1));
    EXPECT_TRUE(ink(2));
}

TEST_F(InputTest, AClosedWindowEndsTheLineInput) {
    // The window closes at frame 3, while the line input is still waiting for keys.
    headless::OnFrameDo(3, [] { headless::CloseWindow(); });
    EXPECT_THROW(TextInputNumber("Select a device:", -32768, 32767), ProgramExit);
}

TEST_F(InputTest, TextInputNumberWithARangeTheWrongWayRoundRaises5) {
    // A minimum above the maximum raises code 5 before any key is read.
    EXPECT_EQ(RaisedCode([] { TextInputNumber("x", 5, 1); }), 5u);
}

}  // namespace
