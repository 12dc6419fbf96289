// The raft at Coast66's dock in the real world: a ride begun turned along the
// shore at the dock's landing end runs into the bank; it lands him there and
// the keys are his again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Runner.h"
#include "core/temp_folder.h"
#include "core/Global.h"
#include "core/Main.h"

namespace {

namespace fs = std::filesystem;

TEST(RaftDock, ARideTurnedIntoTheBankLandsAndFreesTheKeys) {
    const TempFolder folder("quenholt-raft");
    const fs::path& out = folder.Path();
    ResetGlobals();
    SetNewGameValues();
    PlayerState hero = Player;
    hero.MovementEnabled = 1;
    hero.Attacking = 1;
    hero.HaveRaft = 1;
    const fs::path save = out / "hero.qls";
    std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(&hero), sizeof hero);

    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = (out / "run").string();
    options.freshWorld = true;
    options.frames = 240;
    options.zone = "Coast66";
    options.atX = 651;  // on the bank at the dock's landing end
    options.atY = 496;
    options.saveFile = save.string();
    int rideStarted = 0, lastLocked = 0;
    options.everyFrame = [&](int frame) {
        if (Player.OnRaft != 0 && rideStarted == 0) rideStarted = frame;
        if (Game.InputLock != 0) lastLocked = frame;
    };
    // Turned south, along the shore, for a second; then the key is let go.
    std::istringstream script("5 S down\n65 S up\n");
    std::vector<runner::KeyEvent> keys;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, keys, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, keys, log);
    ASSERT_EQ("", result.error);
    EXPECT_GT(rideStarted, 0) << "the dock under one probe starts a ride";
    EXPECT_EQ(0, Player.OnRaft);
    EXPECT_LT(lastLocked, 120) << "the keys stayed locked";
}

}  // namespace
