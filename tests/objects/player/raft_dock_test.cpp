// The raft at Coast66's dock in the real world, with a hero from a save: where
// a ride lands him, turned south along the shore, no ride starts into the bank
// and he walks on down the bank with his keys free.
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

TEST(RaftDock, TurnedAlongTheShoreWhereARideLandsHeWalksOn) {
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
    options.atX = 666;  // where a ride from the west lands him
    options.atY = 498;
    options.saveFile = save.string();
    int rideStarted = 0, locked = 0;
    options.everyFrame = [&](int frame) {
        if (Player.OnRaft != 0 && rideStarted == 0) rideStarted = frame;
        if (Game.InputLock != 0) ++locked;
    };
    // Turned south, along the shore, for a second; then the key is let go.
    std::istringstream script("5 S down\n65 S up\n");
    std::vector<runner::KeyEvent> keys;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, keys, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, keys, log);
    ASSERT_EQ("", result.error);
    EXPECT_EQ(0, rideStarted) << "a ride into the bank";
    EXPECT_EQ(0, locked) << "passes with the keys locked";
    EXPECT_EQ(666, Player.XPos);
    EXPECT_GT(Player.YPos, 498 + 100) << "down the bank";
    EXPECT_LT(Player.YPos, 768);
}

}  // namespace
