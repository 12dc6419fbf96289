// The game played by keys from the title screen along the finishing route,
// on the headless back end with a fixed seed: every stretch that is built.
// It writes one screenshot per zone reached and a contact sheet of them into
// <build>/playthrough; when the hero is stuck or dies it says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "Runner.h"
#include "playthrough/Autopilot.h"
#include "playthrough/ContactSheet.h"
#include "playthrough/Route.h"

namespace {

namespace fs = std::filesystem;

// The sanitizer build plays from START to the first relic piece only: the
// rest would take it far longer than the suite allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStretchesToPlay = 2;
#else
constexpr int kStretchesToPlay = 1000;
#endif

constexpr int kFrameBudget = 60 * 60 * 40;  // forty minutes of game time at most

TEST(Playthrough, PlaysTheRouteByKeysFromTheTitleScreen) {
    const fs::path out = fs::path(QUENHOLT_GAME_DIR).parent_path() / "playthrough";
    fs::remove_all(out);
    fs::create_directories(out / "zones");

    const std::vector<playthrough::Stretch>& route = playthrough::Route();
    playthrough::Autopilot pilot(route, (out / "zones").string(), kStretchesToPlay);
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = (out / "run").string();
    options.freshWorld = true;
    options.frames = kFrameBudget;
    options.seed = 1;
    options.everyFrame = [&pilot](int frame) { pilot.Step(frame); };
    std::ostringstream log;
    const runner::Result result = runner::Run(options, {}, log);

    std::vector<std::string> shots;
    for (const auto& [zone, file] : pilot.ZoneShots()) shots.push_back(file);
    const fs::path sheet = out / "contact_sheet.png";
    EXPECT_TRUE(playthrough::WriteContactSheet(shots, sheet.string())) << "no contact sheet at " << sheet;

    ASSERT_EQ("", result.error);
    EXPECT_EQ("", result.errorReport);
    ASSERT_EQ("", pilot.Failure()) << "\n  contact sheet: " << sheet;
    ASSERT_TRUE(pilot.Finished()) << "the run ended after " << result.framesRun
                                  << " frames, before the route did; contact sheet: " << sheet;
    int played = 0;
    for (const playthrough::Stretch& stretch : route) {
        if (stretch.pending) {
            std::cout << "[ playthrough ] not reached yet: " << stretch.name << "\n";
        } else if (played++ < pilot.StretchesDone()) {
            std::cout << "[ playthrough ] played: " << stretch.name << "\n";
        }
    }
    std::cout << "[ playthrough ] " << shots.size() << " zones, " << result.framesRun << " frames; contact sheet "
              << sheet.string() << "\n";
}

}  // namespace
