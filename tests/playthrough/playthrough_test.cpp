// The game played by keys from the title screen along the finishing route,
// on the headless back end with a fixed seed: every part that is built.
// It writes one screenshot per zone reached and a contact sheet of them into
// <build>/playthrough; when the hero is stuck or dies it says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Runner.h"
#include "core/Global.h"
#include "core/temp_folder.h"
#include "playthrough/ContactSheet.h"
#include "playthrough/Play.h"
#include "playthrough/Route.h"

namespace {

namespace fs = std::filesystem;
using playthrough::Play;
using playthrough::Played;

// The game from the title screen to the end of the ending: START and the
// first level in one run, then each part of the route in a run of its own
// that goes on from the save file and the world the run before left, as a
// player who comes back to a saved game does (the game saves whenever money,
// keys, items or relic pieces change hands). The sanitizer build plays the
// first run only: the rest would take it far longer than the suite allows.
// PLAYTHROUGH_FROM=<part> begins with that part, from what an earlier run of
// this test left in <out>/<the part before>; PLAYTHROUGH_TO=<part> ends with it.
void PlayTheChain(const fs::path& out, const playthrough::Chance& chance) {
    struct Run {
        std::string name;
        std::vector<playthrough::pilot::Stretch> goals;
        std::string startZone;  // "" the title screen
    };
    std::vector<Run> runs = {{"Start", playthrough::StartToTheFirstPiece(), ""}};
    for (const playthrough::Part& part : playthrough::Parts())
        runs.push_back({std::string(part.name), part.goals(), std::string(part.startZone)});
    runs.push_back({"End", playthrough::TheEnd(), std::string(playthrough::kLastLevelScreen)});
#if defined(__SANITIZE_ADDRESS__)
    runs.resize(1);
#endif
    std::size_t first = 0;
    if (const char* from = std::getenv("PLAYTHROUGH_FROM"); from != nullptr) {
        while (first < runs.size() && runs[first].name != from) ++first;
        ASSERT_LT(first, runs.size()) << "PLAYTHROUGH_FROM names no part";
        ASSERT_GT(first, 0u) << "the first part begins at the title screen";
    } else {
        fs::remove_all(out);
    }
    if (const char* to = std::getenv("PLAYTHROUGH_TO"); to != nullptr) {
        const auto last = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.name == to; });
        ASSERT_NE(runs.end(), last) << "PLAYTHROUGH_TO names no part";
        runs.erase(last + 1, runs.end());
    }
    std::vector<std::string> shots;
    std::uint64_t frames = 0;
    const fs::path sheet = out / "contact_sheet.png";
    for (std::size_t i = first; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const fs::path before = i > 0 ? out / runs[i - 1].name / "run" / "game" : fs::path();
        const playthrough::Checkpoint from{(before / "Data" / "Save.qls").string(), run.startZone, -1, -1};
        if (i > 0) {
            ASSERT_TRUE(fs::exists(from.save)) << "the run before " << run.name << " left no save file";
        }
        const fs::path world = i > 0 ? before / "World" : fs::path();
        const Played played = Play(run.goals, out / run.name, i > 0 ? &from : nullptr, {}, world, chance);
        shots.insert(shots.end(), played.shots.begin(), played.shots.end());
        frames += static_cast<std::uint64_t>(played.result.framesRun);
        EXPECT_TRUE(playthrough::WriteContactSheet(shots, sheet.string())) << "no contact sheet at " << sheet;
        ASSERT_EQ("", played.result.error) << "in " << run.name;
        EXPECT_EQ("", played.result.errorReport) << "in " << run.name;
        ASSERT_FALSE(fs::exists(out / run.name / "run" / "game" / "Data" / "Save.bad"))
            << "the game refused the save the run before " << run.name << " left";
        if (!played.failure.empty()) std::cout << "[ playthrough ] " << run.name << " failed: " << played.failure << "\n";
        ASSERT_EQ("", played.failure) << "\n  part: " << run.name << "\n  contact sheet: " << sheet;
        ASSERT_TRUE(played.finished) << run.name << " ended after " << played.result.framesRun
                                     << " frames, before its route did; contact sheet: " << sheet;
        std::cout << "[ playthrough ] played: " << run.name << " (" << played.result.framesRun << " frames)\n";
        if (run.name == "End") {
            EXPECT_EQ("", playthrough::EndingFaults(played, out / run.name));
        }
    }
    std::cout << "[ playthrough ] " << shots.size() << " zones, " << frames << " frames; contact sheet " << sheet.string()
              << "\n";
}

// PLAYTHROUGH_SHIFT and PLAYTHROUGH_DRAW play it with another run of chance.
TEST(Playthrough, PlaysTheGameByKeysFromTheTitleScreenToTheEnding) {
    PlayTheChain(playthrough::OutFolder("playthrough"), playthrough::ChanceFromEnvironment());
}

// A change to the game that a player would not notice must not break the
// play-through: here one more draw of the random sequence in every pass,
// which sends every foe another way from the first pass of play on.
TEST(Playthrough, PlaysTheGameWithOneMoreRandomDrawEveryPass) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build plays from START to the first relic piece only, once";
#endif
    playthrough::Chance chance = playthrough::ChanceFromEnvironment();
    chance.extraDraw = true;
    PlayTheChain(playthrough::OutFolder("playthrough_draw"), chance);
}

// A route the world does not fit stops the run with where the hero stands,
// and a screenshot of it, rather than playing on.
TEST(Playthrough, SaysWhereWhenTheRouteNoLongerFits) {
    using playthrough::pilot::Act;
    constexpr int kEnter = 13;
    const std::vector<playthrough::pilot::Leg> start = {
        {Act::Press, "", kEnter, 60, "title screen"},
        {Act::Press, "", kEnter, 60, "START in the main menu"},
    };
    struct Case {
        playthrough::pilot::Leg leg;
        const char* says;
        const char* where;
    };
    const Case cases[] = {
        {{Act::Walk, "Start32", 1, 1, "into the trees"}, "no way to the leg's goal", "zone: Start32, hero at cell (6,7)"},
        {{Act::Walk, "Lake42", 5, 5, "where the hero is not"}, "in the wrong zone: the leg is played in Lake42",
         "zone: Start32, hero at cell (6,7)"},
        {{Act::Reach, "Frost11", 0, 0, "a zone far from this one"}, "no way to the leg's goal",
         "zone: Start32, hero at cell (6,7)"},
    };
    const TempFolder folder("quenholt-playthrough");  // goes when the test ends, however it ends
    const fs::path out = folder.Path() / "run";
    for (const Case& c : cases) {
        std::vector<playthrough::pilot::Leg> legs = start;
        legs.push_back(c.leg);
        const std::vector<playthrough::pilot::Stretch> route = {{"a broken stretch", legs}};
        const Played played = Play(route, out);
        SCOPED_TRACE(c.leg.note);
        EXPECT_FALSE(played.finished);
        EXPECT_NE(std::string::npos, played.failure.find(c.says)) << played.failure;
        for (const char* part : {"stretch: a broken stretch, leg 3 of 3", c.where, "screenshot: "})
            EXPECT_NE(std::string::npos, played.failure.find(part)) << played.failure;
        EXPECT_TRUE(fs::exists(out / "zones" / "stuck.png"));
    }
}

// The item legs on the real game: a bomb bought in the first shop, chosen in
// the item panel and set down. The hero is a new game's, with money.
TEST(Playthrough, BuysChoosesAndUsesAnItem) {
    using playthrough::pilot::Act;
    constexpr int kEnter = 13, kNorth = 1, kBombs = 2, kMiddleOffer = 2;
    const TempFolder folder("quenholt-playthrough");
    const fs::path out = folder.Path() / "run";
    // A new game's hero as the game makes him, read once play begins.
    const std::vector<playthrough::pilot::Stretch> start = {{"a new game",
                                                             {
                                                                 {Act::Press, "", kEnter, 60, "title screen"},
                                                                 {Act::Press, "", kEnter, 60, "START in the main menu"},
                                                                 {Act::Wait, "", 10, 0, "play begins"},
                                                             }}};
    ASSERT_TRUE(Play(start, out).finished);
    PlayerState hero = Player;
    hero.Zirels = 40;
    fs::create_directories(out);
    const std::string save = (out / "hero.qls").string();
    playthrough::WriteRecord(save, hero);

    const std::vector<playthrough::pilot::Stretch> shopping = {{"a bomb bought and used",
                                                                {
                                                                    {Act::Reach, "Shop1", 0, 0, "the shop"},
                                                                    {Act::Buy, "Shop1", kMiddleOffer, 0, "the bomb"},
                                                                    {Act::Reach, "Vale34", 0, 0, "out of the shop"},
                                                                    {Act::Select, "", kBombs, 0, "the bombs"},
                                                                    {Act::Use, "Vale34", kNorth, 120, "a bomb set down"},
                                                                }}};
    const playthrough::Checkpoint from{save, "Vale34", 529, 453};
    const Played played = Play(shopping, out / "run", &from);
    EXPECT_EQ("", played.failure);
    EXPECT_TRUE(played.finished);
    EXPECT_EQ(kBombs, Player.SecondarySelected);
    EXPECT_EQ(0, Player.Bombs) << "the bomb bought was not set down";
    EXPECT_EQ(20, Player.Zirels) << "the bomb's price";
}

}  // namespace
