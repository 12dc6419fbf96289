// The whole way of a controller through the real program: the main menu's
// CONTROLLER SETUP typed on the keyboard with a scripted pad attached, then
// play in which the pad does what the keys do.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/Global.h"
#include "core/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Title, main menu down to CONTROLLER SETUP; the pad (device 3) chosen; a
// pad button and axis moved while the live table runs; A 5, B 6, Start 7,
// up-down axis 2, left-right axis 1; back in the menu, START.
constexpr const char* kSetUp =
    "10 Enter tap\n40 S tap\n80 Enter tap\n"
    "150 3 tap\n160 Enter tap\n180 button5 tap\n182 axis2 -1\n190 axis2 0\n215 Y tap\n"
    "240 5 tap\n250 Enter tap\n270 6 tap\n280 Enter tap\n300 7 tap\n305 Enter tap\n"
    "320 2 tap\n325 Enter tap\n340 1 tap\n345 Enter tap\n400 Enter tap\n";

struct Outcome {
    float x = 0, y = 0;
    int direction = 0;
    std::vector<unsigned char> mapping;
};

Outcome Play(const ScratchDir& dir, const std::string& moves) {
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = dir.Path("out").string();
    options.frames = 620;
    options.padButtons = 12;
    options.padAxes = 4;
    std::istringstream script(std::string(kSetUp) + moves);
    std::vector<runner::KeyEvent> events;
    std::string error;
    EXPECT_TRUE(runner::ParseScript(script, events, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);
    EXPECT_EQ(0, result.status) << log.str();
    EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
    return {Player.XPos, Player.YPos, Player.Direction, dir.Read("out/game/Data/Controller.inf")};
}

TEST(ControllerRun, SetUpInTheMenuThePadPlaysLikeTheKeys) {
    const ScratchDir dir;
    // South, then west, then the sword.
    const Outcome pad = Play(dir, "480 axis2 1\n520 axis2 0\n540 axis1 -0.9\n570 axis1 0.5\n590 button5 tap\n");
    const Outcome keys = Play(dir, "480 S down\n520 S up\n540 A down\n570 A up\n590 E tap\n");

    const std::vector<unsigned char> mapping = {0x03, 0x00, 0x01, 0x01, 0x02, 0x05, 0x06, 0x07};
    EXPECT_EQ(mapping, pad.mapping);
    EXPECT_EQ(pad.x, keys.x);
    EXPECT_EQ(pad.y, keys.y);
    EXPECT_EQ(4, pad.direction) << "facing west after the last move";
    EXPECT_EQ(keys.direction, pad.direction);
}

}  // namespace
