// A new player's first ten seconds, played by the real program from the title
// screen: after START the hero is not touched, whether he stands still on the
// start screen or walks into the first cave, whatever run of chance he gets.
// Without a seed the game seeds from the virtual clock, the same in every
// run, so each run draws from the sequence a number of times as play begins,
// as the play-through's shifts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "Runner.h"
#include "core/Global.h"
#include "core/temp_folder.h"
#include "platform.h"

namespace {

constexpr int kStartFrame = 40;      // the second Enter: START on the main menu
constexpr int kTenSeconds = 10 * 60;  // passes

TEST(OpeningRun, StartLeavesTheHeroUntouchedForTenSeconds) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* keys;  // after the two Enters
        const char* zone;  // where he is at the end
    };
    const Case cases[] = {
        {"standing still", "", "Start32"},
        {"walking into the first cave", "90 W down\n200 W up\n", "Cave32"},
    };
    for (const Case& c : cases)
        for (int draws : {0, 1, 2, 3, 7, 11, 42}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(draws) + " draws");
            const TempFolder folder("quenholt-opening");
            runner::Options options;
            options.gameDir = QUENHOLT_GAME_DIR;
            options.outDir = folder.Path().string();
            options.frames = kStartFrame + kTenSeconds;
            options.freshWorld = true;
            options.prepare = [](const std::string& game) {
                fs::remove(fs::path(game) / "Data" / "Save.qls");  // a new game, as a new player has it
                return std::string();
            };
            float lowest = 1e9f;
            int lowestFrame = 0;
            bool inPlay = false;
            options.everyFrame = [&](int frame) {
                if (!inPlay && Loop.BetweenPlayPasses && !Game.ZoneName.Trimmed().empty()) {
                    inPlay = true;
                    for (int d = 0; d < draws; ++d) RandomNext();
                }
                if (frame <= kStartFrame + 5 || Player.Health >= lowest) return;
                lowest = Player.Health;
                lowestFrame = frame;
            };
            std::istringstream script(std::string("10 Enter tap\n40 Enter tap\n") + c.keys);
            std::vector<runner::KeyEvent> events;
            std::string error;
            ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
            std::ostringstream log;
            const runner::Result result = runner::Run(options, events, log);
            ASSERT_EQ(0, result.status) << log.str();
            EXPECT_EQ(Player.MaxHealth, static_cast<int>(lowest)) << "hurt at frame " << lowestFrame;
            EXPECT_EQ(Player.MaxHealth, static_cast<int>(Player.Health));
            EXPECT_EQ(c.zone, Game.ZoneName.Trimmed());
        }
}

}  // namespace
