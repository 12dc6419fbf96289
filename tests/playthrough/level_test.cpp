// Each part of the route between two relic pieces played by keys on its own,
// from the hero the part before hands over (see TheHeroAfterPiece), in a
// fresh world: what keeps every level's route working while the route from
// the title screen does not yet reach it, and what shows first when a change
// to the game breaks one. (TheHeroBefore says what each part hands on.) PLAYTHROUGH_SHIFT=k lets k frames pass before the
// first leg, which plays the part with another run of the random sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/Global.h"
#include "playthrough/ContactSheet.h"
#include "playthrough/Play.h"
#include "playthrough/Route.h"

namespace {

namespace fs = std::filesystem;

class PlaysThePart : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PlaysThePart, FromTheHeroThePartBeforeLeaves) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build plays from START to the first relic piece only";
#endif
    const std::size_t n = GetParam();
    const playthrough::Part& part = playthrough::Parts()[n];
    const std::string name = "playthrough_" + std::string(part.name);
    const fs::path out = playthrough::OutFolder(name);
    const fs::path hero = playthrough::OutFolder(name + "_hero.qls");
    const PlayerState start = playthrough::TheHeroBefore(n);
    playthrough::WriteRecord(hero, start);
    const playthrough::Checkpoint from{hero.string(), std::string(part.startZone), -1, -1};  // its arrival cell
    const playthrough::Chance chance = playthrough::ChanceFromEnvironment();
    const playthrough::Played played = playthrough::Play(part.goals(), out, &from, part.worldBefore, {}, chance);
    const fs::path sheet = out / "contact_sheet.png";
    EXPECT_TRUE(playthrough::WriteContactSheet(played.shots, sheet.string())) << "no contact sheet at " << sheet;

    ASSERT_EQ("", played.result.error);
    EXPECT_EQ("", played.result.errorReport);
    // A record the game refuses is set aside and a new game's hero plays instead.
    ASSERT_FALSE(fs::exists(out / "run" / "game" / "Data" / "Save.bad")) << "the game refused the hero handed over";
    if (!played.failure.empty()) std::cout << "[ playthrough ] " << part.name << " failed: " << played.failure << "\n";
    ASSERT_EQ("", played.failure) << "\n  contact sheet: " << sheet;
    ASSERT_TRUE(played.finished) << "the run ended after " << played.result.framesRun << " frames, before the part did";
    // What the next part is handed must be there.
    const PlayerState after = Player;
    const PlayerState next = playthrough::TheHeroBefore(n + 1);
    EXPECT_EQ(next.HalvorinPieces, after.HalvorinPieces);
    EXPECT_LE(next.MaxHealth, after.MaxHealth);
    EXPECT_LE(next.SwordDamage, after.SwordDamage);
    EXPECT_LE(next.Ring, after.Ring);
    EXPECT_LE(next.HaveCandle, after.HaveCandle);
    for (auto have : {&PlayerState::HaveBow, &PlayerState::HaveRaft, &PlayerState::HaveLadder, &PlayerState::HaveFlute,
                      &PlayerState::HaveWand, &PlayerState::HaveBook, &PlayerState::HaveSilverArrow})
        EXPECT_LE(next.*have, after.*have);
    fs::remove(hero);
}

INSTANTIATE_TEST_SUITE_P(Playthrough, PlaysThePart, ::testing::Range<std::size_t>(0, playthrough::Parts().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(playthrough::Parts()[info.param].name);
                         });

}  // namespace
