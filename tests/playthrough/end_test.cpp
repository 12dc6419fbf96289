// The end of the game played by keys from the last level's entrance: the
// last level, the final boss, the princess and the ending to the title
// screen, with the time submitted to a loopback score server. The hero is the
// one the eighth relic piece leaves, made here as a save record; this is
// what plays the end until the route from the title screen reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/Global.h"
#include "core/Main.h"
#include "playthrough/ContactSheet.h"
#include "playthrough/Play.h"
#include "playthrough/Route.h"

namespace {

namespace fs = std::filesystem;

TEST(Playthrough, PlaysTheEndFromTheLastLevel) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build plays from START to the first relic piece only";
#endif
    const fs::path out = playthrough::OutFolder("playthrough_end");
    const fs::path hero = playthrough::OutFolder("playthrough_end_hero.qls");
    const PlayerState start = playthrough::TheHeroBefore(playthrough::Parts().size());
    ASSERT_TRUE(playthrough::WriteRecord(hero, start));
    const playthrough::Checkpoint entrance{hero.string(), std::string(playthrough::kLastLevelScreen), -1, -1};  // on its arrival cell
    const playthrough::Played played = playthrough::Play(playthrough::TheEnd(), out, &entrance,
                                                         playthrough::Parts().back().worldBefore, {},
                                                         playthrough::ChanceFromEnvironment());
    const fs::path sheet = out / "contact_sheet.png";
    EXPECT_TRUE(playthrough::WriteContactSheet(played.shots, sheet.string())) << "no contact sheet at " << sheet;

    ASSERT_EQ("", played.result.error);
    EXPECT_EQ("", played.result.errorReport);
    if (!played.failure.empty()) std::cout << "[ playthrough ] End failed: " << played.failure << "\n";
    ASSERT_EQ("", played.failure) << "\n  contact sheet: " << sheet;
    ASSERT_TRUE(played.finished) << "the run ended after " << played.result.framesRun << " frames, before the route did";
    EXPECT_EQ(1, Game.ShowTitle) << "the title screen was left again";
    EXPECT_EQ("", playthrough::EndingFaults(played, out));
    EXPECT_TRUE(played.scores.placed) << "a time under the 20th's" << played.scores.lastTime << " s";
    PlayerState saved{};
    ASSERT_TRUE(playthrough::ReadRecord(out / "run" / "game" / "Data" / "Save.qls", saved));
    EXPECT_EQ(8, saved.HalvorinPieces);
    EXPECT_GT(saved.PlayTime, start.PlayTime);
    fs::remove(hero);
}

}  // namespace
