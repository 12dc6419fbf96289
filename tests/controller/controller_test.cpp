// The controller mapping's file and the per-pass poll of the mapped controller.
#include "controller/Controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Global.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each test starts from a platform with fresh globals, and both the mapping (PadSetup) and the
// polled state (Pad) are reset again on the way out, so no values leak into the next test; the
// saved mapping is read back as Data/Controller.inf through dir_.
class ControllerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // A pad of 12 buttons and 4 axes, mapped: A 1, B 2, Start 10, x axis 1, y axis 2.
    int MapPad() {
        const int pad = headless::AddController("Test pad", 12, 4);
        // Cleared first so any field not set below is zero rather than left over from an earlier
        // test.
        PadSetup = PadConfig{};
        PadSetup.Device = static_cast<int16>(pad);
        PadSetup.Enabled = 1;
        PadSetup.ButtonA = 1;
        PadSetup.ButtonB = 2;
        PadSetup.ButtonStart = 10;
        PadSetup.AxisX = 1;
        PadSetup.AxisY = 2;
        return pad;
    }

    // Script entries for frame 0 reach the queue at the next input poll.
    static void DeliverScript() { FrameLimit(60); }

    ScratchDir dir_;
};

TEST_F(ControllerTest, FileHoldsTheEightBytesOfTheMapping) {
    PadSetup.Device = 3;
    PadSetup.Enabled = 1;
    PadSetup.AxisX = 1;
    PadSetup.AxisY = 2;
    PadSetup.ButtonA = 1;
    PadSetup.ButtonB = 2;
    PadSetup.ButtonStart = 10;
    SaveController();
    // Byte order as the file keeps it: Device as two little-endian bytes (03 00), then Enabled,
    // AxisX, AxisY, ButtonA, ButtonB and ButtonStart at one byte each, so Start 10 is 0x0A.
    const Bytes expected = {0x03, 0x00, 0x01, 0x01, 0x02, 0x01, 0x02, 0x0A};
    EXPECT_EQ(dir_.Read("Data/Controller.inf"), expected);

    // Cleared before loading, so every value checked below can only have come from the file.
    PadSetup = PadConfig{};
    LoadController();
    EXPECT_EQ(3, PadSetup.Device);
    EXPECT_EQ(1, PadSetup.Enabled);
    EXPECT_EQ(1, PadSetup.AxisX);
    EXPECT_EQ(2, PadSetup.AxisY);
    EXPECT_EQ(1, PadSetup.ButtonA);
    EXPECT_EQ(2, PadSetup.ButtonB);
    EXPECT_EQ(10, PadSetup.ButtonStart);
}

TEST_F(ControllerTest, SavingRewritesTheFirstEightBytesOfAnOlderFile) {
    dir_.Write("Data/Controller.inf", {9, 9, 0, 9, 9, 9, 9, 9, 0xAB, 0xCD});
    PadSetup.Device = -2;  // 0xFFFE, little-endian
    PadSetup.Enabled = 1;
    PadSetup.ButtonA = -1;
    SaveController();
    // Only the first eight bytes are replaced: Device -2 becomes FE FF, ButtonA -1 becomes FF, and
    // the fields left unset after the reset are 00, while the file's extra bytes AB CD survive.
    const Bytes expected = {0xFE, 0xFF, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xAB, 0xCD};
    EXPECT_EQ(dir_.Read("Data/Controller.inf"), expected);
}

TEST_F(ControllerTest, ShortFileLoadsItsMissingBytesAsZero) {
    struct Case {
        Bytes file;
        int device, enabled, axisX;
    };
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{0x03}, 3, 0, 0},
        {{0x03, 0x00, 0x01}, 3, 1, 0},
        {{0x04, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05}, 260, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.size() << " bytes");
        dir_.Write("Data/Controller.inf", c.file);
        // Set to 77 so the test shows loading overwrites even the fields the file is too short to
        // hold.
        PadSetup.Device = 77;
        PadSetup.ButtonStart = 77;
        LoadController();
        EXPECT_EQ(c.device, PadSetup.Device);
        EXPECT_EQ(c.enabled, PadSetup.Enabled);
        EXPECT_EQ(c.axisX, PadSetup.AxisX);
        EXPECT_EQ(0, PadSetup.ButtonStart);
        EXPECT_EQ(c.file.size(), dir_.Read("Data/Controller.inf").size()) << "loading never writes";
    }
}

TEST_F(ControllerTest, SavingWithoutADataFolderRaisesAFileError) {
    std::filesystem::remove_all(dir_.Path("Data"));
    // Either of two raised codes is accepted.
    const std::uint32_t code = RaisedCode([] { SaveController(); });
    EXPECT_TRUE(code == 76 || code == 75) << code;
}

TEST_F(ControllerTest, AxisRoundsToTheNearestHalvesToEven) {
    const int pad = MapPad();
    struct Case {
        float position;
        int expected;
    };
    // Halves go to the even neighbour, so 0.5 and -0.5 give 0, while 0.51 already gives 1.
    const Case cases[] = {{0.0f, 0},  {0.5f, 0},   {-0.5f, 0},  {0.51f, 1}, {-0.51f, -1},
                          {1.0f, 1},  {-1.0f, -1}, {0.49f, 0},  {-0.2f, 0}, {0.99f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A value no poll would write, so a poll that left an axis untouched would show up as 99.
        Pad.AxisX = Pad.AxisY = 99;
        // Away first, so that the case's own position is a change too.
        for (float position : {0.25f, c.position}) {
            headless::ScriptAxis(0, pad, 1, position);
            // The y axis gets the opposite sign, so its expected value is the negation of the x
            // result.
            headless::ScriptAxis(0, pad, 2, -position);
        }
        DeliverScript();
        // Four polls for four queued events, since each poll takes one event: two positions on
        // each of the two axes.
        for (int i = 0; i < 4; ++i) PollController();
        EXPECT_EQ(c.expected, Pad.AxisX);
        EXPECT_EQ(c.expected == 0 ? 0 : -c.expected, Pad.AxisY);
    }
}

TEST_F(ControllerTest, OneQueuedEventOfAnyDeviceIsTakenPerPoll) {
    const int pad = MapPad();
    headless::ScriptButton(0, 2, 1, true);     // a mouse click first
    headless::ScriptButton(0, pad, 1, true);   // A down
    headless::ScriptKey(0, 'e', true);         // a key between
    headless::ScriptButton(0, pad, 1, false);  // A up
    DeliverScript();

    // Trace: the mouse click is taken and Pad stays 0; A down sets -1; the key event leaves -1; A
    // up sets 0; then the empty queue leaves 0.
    PollController();
    EXPECT_EQ(0, Pad.ButtonA) << "the mouse event used this poll";
    PollController();
    EXPECT_EQ(-1, Pad.ButtonA);
    EXPECT_EQ(0xFF, static_cast<std::uint8_t>(Pad.ButtonA)) << "held is the byte 255";
    PollController();
    EXPECT_EQ(-1, Pad.ButtonA) << "the key's event leaves the last state";
    PollController();
    EXPECT_EQ(0, Pad.ButtonA) << "the state as of the pad's own later event";
    PollController();
    EXPECT_EQ(0, Pad.ButtonA) << "nothing queued: nothing changes";
}

TEST_F(ControllerTest, ReadsEveryMappedInputAsOfTheEvent) {
    const int pad = MapPad();
    headless::ScriptButton(0, pad, 2, true);
    headless::ScriptButton(0, pad, 10, true);
    headless::ScriptAxis(0, pad, 1, -0.9f);
    headless::ScriptAxis(0, pad, 2, 0.8f);
    headless::ScriptButton(0, pad, 3, true);  // not mapped: an event all the same
    DeliverScript();
    // One poll per queued event. Button 3 is not mapped but still uses a poll, and A stays 0
    // because button 1 is never pressed.
    for (int i = 0; i < 5; ++i) PollController();
    EXPECT_EQ(0, Pad.ButtonA);
    EXPECT_EQ(-1, Pad.ButtonB);
    EXPECT_EQ(-1, Pad.ButtonStart);
    EXPECT_EQ(-1, Pad.AxisX);
    EXPECT_EQ(1, Pad.AxisY);
}

// The device's last button and axis are its own, not beyond it.
TEST_F(ControllerTest, TheLastButtonAndAxisRead) {
    const int pad = MapPad();
    // Button and axis numbers start at 1, so 12 and 4 name the pad's own last inputs.
    PadSetup.ButtonA = 12;
    PadSetup.AxisX = 4;
    headless::ScriptButton(0, pad, 12, true);
    headless::ScriptAxis(0, pad, 4, -1.0f);
    DeliverScript();
    for (int i = 0; i < 3; ++i) PollController();
    EXPECT_EQ(-1, Pad.ButtonA);
    EXPECT_EQ(-1, Pad.AxisX);
}

TEST_F(ControllerTest, OtherDevicesEventsAreTakenAndLeavePadAlone) {
    MapPad();
    const int other = headless::AddController("Other pad", 12, 4);
    Pad.ButtonA = -1;
    Pad.AxisX = 1;
    headless::ScriptButton(0, other, 1, true);
    headless::ScriptButton(0, other, 1, false);
    headless::ScriptAxis(0, other, 1, -1.0f);
    DeliverScript();
    // The first two polls take the other pad's two button events and leave Pad untouched; the
    // third takes its axis event, which also leaves Pad alone.
    PollController();
    PollController();
    EXPECT_EQ(-1, Pad.ButtonA);
    EXPECT_EQ(1, Pad.AxisX);
    PollController();
    EXPECT_EQ(-1, Pad.ButtonA);
    EXPECT_EQ(0, DeviceNextInput()) << "three events, one a poll";
}

// A mapping made for a bigger controller, or typed as 0, never raises: the
// missing input reads as not pressed, the others still work.
TEST_F(ControllerTest, InputsTheDeviceLacksReadAsNotPressed) {
    // Zero, negatives, and numbers past the pad's 12 buttons and 4 axes are each mapped in turn.
    for (std::int8_t number : {std::int8_t{0}, std::int8_t{-1}, std::int8_t{13}, std::int8_t{127}, std::int8_t{-128}}) {
        SCOPED_TRACE(static_cast<int>(number));
        // Restarting per case drops the devices and queued input of the case before.
        headless::Stop();
        headless::Start(Config());
        const int pad = MapPad();
        PadSetup.ButtonA = number;
        PadSetup.AxisX = number;
        headless::ScriptButton(0, pad, 2, true);
        headless::ScriptAxis(0, pad, 1, 1.0f);
        for (int b = 1; b <= 12; ++b) headless::ScriptButton(0, pad, b, true);
        DeliverScript();
        Pad = PadState{};
        // Empties the queue, so the only event the checked poll can take is the release of B at
        // frame 1.
        while (DeviceNextInput() != 0) {
        }
        headless::ScriptButton(1, pad, 2, false);
        FrameLimit(60);
        EXPECT_EQ(0u, RaisedCode([] { PollController(); }));
        EXPECT_EQ(0, Pad.ButtonA);
        EXPECT_EQ(0, Pad.AxisX);
        EXPECT_EQ(0, Pad.ButtonB) << "B just let go";
        // The poll reads the pad as of its latest event: button 10 is still held, even though its
        // own press event was drained unpolled.
        EXPECT_EQ(-1, Pad.ButtonStart) << "button 10 held";
    }
}

}  // namespace
