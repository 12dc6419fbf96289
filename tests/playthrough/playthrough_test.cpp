// The game played by keys from the title screen along the finishing route,
// on the headless back end with a fixed seed: every stretch that is built.
// It writes one screenshot per zone reached and a contact sheet of them into
// <build>/playthrough; when the hero is stuck or dies it says where.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "Runner.h"
#include "core/Global.h"
#include "playthrough/Autopilot.h"
#include "playthrough/ContactSheet.h"
#include "playthrough/Play.h"
#include "playthrough/Route.h"

namespace {

namespace fs = std::filesystem;
using playthrough::Play;
using playthrough::Played;

// The sanitizer build plays from START to the first relic piece only: the
// rest would take it far longer than the suite allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStretchesToPlay = 2;
#else
constexpr int kStretchesToPlay = 1000;
#endif

TEST(Playthrough, PlaysTheRouteByKeysFromTheTitleScreen) {
    const fs::path out = fs::path(QUENHOLT_GAME_DIR).parent_path() / "playthrough";
    const std::vector<playthrough::Stretch>& route = playthrough::Route();
    // PLAYTHROUGH_FROM=n with PLAYTHROUGH_CHECKPOINTS: stretch n onwards from its checkpoint, to work on it.
    int first = 0;
    playthrough::Checkpoint from;
    const char* fromText = std::getenv("PLAYTHROUGH_FROM");
    const char* dir = std::getenv("PLAYTHROUGH_CHECKPOINTS");
    if (fromText != nullptr && std::atoi(fromText) > 1) {
        first = std::atoi(fromText) - 1;
        ASSERT_LT(first, static_cast<int>(route.size())) << "PLAYTHROUGH_FROM names no stretch";
        ASSERT_TRUE(dir != nullptr && playthrough::ReadCheckpoint(dir, first + 1, from))
            << "no checkpoint of stretch " << first + 1 << " in PLAYTHROUGH_CHECKPOINTS";
        std::cout << "[ playthrough ] from stretch " << first + 1 << ": " << route[first].name << ", in "
                  << from.zone << "\n";
    }
    const Played played = Play(route, kStretchesToPlay, out, first, first > 0 ? &from : nullptr);
    const runner::Result& result = played.result;
    const std::vector<std::string>& shots = played.shots;

    const fs::path sheet = out / "contact_sheet.png";
    EXPECT_TRUE(playthrough::WriteContactSheet(shots, sheet.string())) << "no contact sheet at " << sheet;

    ASSERT_EQ("", result.error);
    EXPECT_EQ("", result.errorReport);
    ASSERT_EQ("", played.failure) << "\n  contact sheet: " << sheet;
    ASSERT_TRUE(played.finished) << "the run ended after " << result.framesRun
                                  << " frames, before the route did; contact sheet: " << sheet;
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(first); i < route.size(); ++i) {
        const playthrough::Stretch& stretch = route[i];
        if (stretch.pending) {
            std::cout << "[ playthrough ] not reached yet: " << stretch.name << "\n";
        } else if (count++ < played.stretchesDone) {
            std::cout << "[ playthrough ] played: " << stretch.name << "\n";
        }
    }
    // The whole route played: its end is the ending's.
    if (played.stretchesDone == static_cast<int>(route.size()) - first) {
        EXPECT_EQ("", playthrough::EndingFaults(played, out));
    }
    std::cout << "[ playthrough ] " << shots.size() << " zones, " << result.framesRun << " frames; contact sheet "
              << sheet.string() << "\n";
}

// A route the world does not fit stops the run with where the hero stands,
// and a screenshot of it, rather than playing on.
TEST(Playthrough, SaysWhereWhenTheRouteNoLongerFits) {
    using playthrough::Do;
    constexpr int kEnter = 13, kNorth = 1;
    const std::vector<playthrough::Leg> start = {
        {Do::Press, "", kEnter, 60, "title screen"},
        {Do::Press, "", kEnter, 60, "START in the main menu"},
    };
    struct Case {
        playthrough::Leg leg;
        const char* says;
        const char* where;
    };
    const Case cases[] = {
        {{Do::Walk, "Start32", 1, 1, "into the trees"}, "no way to the leg's goal", "zone: Start32, hero at cell (6,7)"},
        {{Do::Walk, "Lake42", 5, 5, "where the hero is not"}, "in the wrong zone: the leg is played in Lake42",
         "zone: Start32, hero at cell (6,7)"},
        // North leads to Wood31, whose north is forest: he cannot go on.
        {{Do::Leave, "Lake42", kNorth, 0, "a neighbour that is not there"}, "no way to the leg's goal",
         "zone: Wood31, hero at cell ("},
    };
    const fs::path out = fs::temp_directory_path() / ("quenholt_playthrough_" + std::to_string(getpid()));
    for (const Case& c : cases) {
        std::vector<playthrough::Leg> legs = start;
        legs.push_back(c.leg);
        const std::vector<playthrough::Stretch> route = {{"a broken stretch", legs}};
        const Played played = Play(route, 1, out);
        SCOPED_TRACE(c.leg.note);
        EXPECT_FALSE(played.finished);
        EXPECT_NE(std::string::npos, played.failure.find(c.says)) << played.failure;
        for (const char* part : {"stretch: a broken stretch, leg 3 of 3", c.where, "screenshot: "})
            EXPECT_NE(std::string::npos, played.failure.find(part)) << played.failure;
        EXPECT_TRUE(fs::exists(out / "zones" / "stuck.png"));
    }
    fs::remove_all(out);
}

// The item legs on the real game: a bomb bought in the first shop, chosen in
// the item panel and set down. The hero is a new game's, with money.
TEST(Playthrough, BuysChoosesAndUsesAnItem) {
    using playthrough::Do;
    constexpr int kEnter = 13, kNorth = 1, kSouth = 3, kBombs = 2, kMiddleOffer = 2;
    const fs::path out = fs::temp_directory_path() / ("quenholt_items_" + std::to_string(getpid()));
    // A new game's hero as the game makes him, read once play begins.
    const std::vector<playthrough::Stretch> start = {{"a new game",
                                                      {
                                                          {Do::Press, "", kEnter, 60, "title screen"},
                                                          {Do::Press, "", kEnter, 60, "START in the main menu"},
                                                          {Do::Wait, "", 10, 0, "play begins"},
                                                      }}};
    ASSERT_TRUE(Play(start, 1, out).finished);
    PlayerState hero = Player;
    hero.Zirels = 40;
    fs::create_directories(out);
    const std::string save = (out / "hero.qls").string();
    playthrough::WriteRecord(save, hero);

    const std::vector<playthrough::Stretch> shopping = {{"a bomb bought and used",
                                                         {
                                                             {Do::Enter, "Shop1", 12, 4, "the shop"},
                                                             {Do::Buy, "Shop1", kMiddleOffer, 0, "the bomb"},
                                                             {Do::Leave, "Vale34", kSouth, 0, "out of the shop"},
                                                             {Do::Select, "", kBombs, 0, "the bombs"},
                                                             {Do::Use, "Vale34", kNorth, 120, "a bomb set down"},
                                                         }}};
    const playthrough::Checkpoint from{save, "Vale34", 529, 453};
    const Played played = Play(shopping, 1, out / "run", 0, &from);
    EXPECT_EQ("", played.failure);
    EXPECT_TRUE(played.finished);
    EXPECT_EQ(kBombs, Player.SecondarySelected);
    EXPECT_EQ(0, Player.Bombs) << "the bomb bought was not set down";
    EXPECT_EQ(20, Player.Zirels) << "the bomb's price";
    fs::remove_all(out);
}

}  // namespace
