// The headless runner: its key script, and a whole run of the real program
// from the title screen into play.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <tuple>

#include <unistd.h>

#include "Runner.h"
#include "core/Global.h"

namespace {

TEST(RunnerScript, ReadsKeysByNameAndTapsAsTwoEvents) {
    std::istringstream script(
        "# leave the title screen\n"
        "10 Enter tap\n"
        "20 w down   # W by either case\n"
        "  \n"
        "30 W up\n"
        "40 F12 tap 5\n"
        "50 27 down\n"
        "60 1 down   # a single character is that key\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
    const std::vector<std::tuple<int, int, bool>> expected = {
        {10, 13, true}, {12, 13, false}, {20, 'W', true}, {30, 'W', false},
        {40, KeyF(12), true}, {45, KeyF(12), false}, {50, 27, true}, {60, '1', true}};
    ASSERT_EQ(expected.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(std::get<0>(expected[i]), events[i].frame) << i;
        EXPECT_EQ(std::get<1>(expected[i]), events[i].code) << i;
        EXPECT_EQ(std::get<2>(expected[i]), events[i].down) << i;
    }
}

TEST(RunnerScript, NamesTheLineOfABadEntry) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (const Case c : {Case{"1 W down\nx W down\n", "line 2: bad frame"},
                         Case{"1 Shift down\n", "line 1: unknown key"},
                         Case{"1 W press\n", "line 1: expected down, up or tap"},
                         Case{"1 W down now\n", "line 1: too many fields"},
                         Case{"1 W tap 0\n", "line 1: bad tap length"},
                         Case{"-1 W down\n", "line 1: bad frame"}, Case{"1\n", "line 1: unknown key"}}) {
        std::istringstream in(c.script);
        std::vector<runner::KeyEvent> events;
        std::string error;
        EXPECT_FALSE(runner::ParseScript(in, events, error)) << c.script;
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.script << " gave " << error;
    }
}

TEST(RunnerOptions, TakesFramesShotsAndFolders) {
    const char* args[] = {"runner", "--game", "g", "--frames", "90", "--shot", "1,30,90", "--out", "o", "--debug", "1"};
    runner::Options options;
    std::string error;
    ASSERT_TRUE(runner::ParseOptions(11, const_cast<char**>(args), options, error)) << error;
    EXPECT_EQ("g", options.gameDir);
    EXPECT_EQ(90, options.frames);
    EXPECT_EQ((std::vector<int>{1, 30, 90}), options.shots);
    EXPECT_EQ("o", options.outDir);
    EXPECT_EQ(1, options.debugLevel);

    for (std::vector<const char*> bad : {std::vector<const char*>{"runner", "--frames", "0"},
                                         {"runner", "--shot", "1,,2"}, {"runner", "--frames"},
                                         {"runner", "--debug", "4"}, {"runner", "--what"}}) {
        runner::Options o;
        EXPECT_FALSE(runner::ParseOptions(static_cast<int>(bad.size()), const_cast<char**>(bad.data()), o, error))
            << bad[1];
    }
}

// Title screen, main menu, START: the start zone is played and the hero walks
// south while S is held (north of his start lies the cave); the build's game
// folder is left alone.
TEST(RunnerRun, PlaysTheRealProgramIntoTheStartZone) {
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / ("quenholt-runner-" + std::to_string(::getpid()));
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = out.string();
    options.frames = 150;
    options.shots = {20, 149};
    std::istringstream script("10 Enter tap\n40 Enter tap\n90 S down\n120 S up\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error));
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);

    EXPECT_EQ(0, result.status) << log.str();
    EXPECT_EQ(150, result.framesRun);
    EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
    ASSERT_EQ(2u, result.shots.size()) << log.str();
    for (const std::string& shot : result.shots) EXPECT_TRUE(fs::exists(shot)) << shot;
    EXPECT_TRUE(fs::exists(out / "run.log"));
    EXPECT_NE(std::string::npos, ActiveFile.find("Start32")) << ActiveFile;
    EXPECT_EQ(0, Game.ShowMenu);
    EXPECT_EQ(3, Player.Direction);
    EXPECT_FALSE(fs::exists(fs::path(QUENHOLT_GAME_DIR) / "Error.txt"));
    fs::remove_all(out);
}

// A new player's first minutes: into the cave north of the start, the sword
// taken, and out again to the start zone; once after START and once after a
// death (the debug key F6) and CONTINUE.
TEST(RunnerRun, TheFirstCaveLetsTheHeroOutAfterStartAndAfterContinue) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* script;
        int frames;
    };
    const Case cases[] = {
        {"START", "10 Enter tap\n40 Enter tap\n90 W down\n200 W up\n300 S down\n500 S up\n", 560},
        {"CONTINUE",
         "10 Enter tap\n40 Enter tap\n90 F6 tap 1\n300 Enter tap\n"
         "380 W down\n490 W up\n590 S down\n790 S up\n",
         850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = fs::temp_directory_path() / ("quenholt-cave-" + std::to_string(::getpid()));
        runner::Options options;
        options.gameDir = QUENHOLT_GAME_DIR;
        options.outDir = out.string();
        options.frames = c.frames;
        options.debugLevel = 1;  // for the death key
        std::istringstream script(c.script);
        std::vector<runner::KeyEvent> events;
        std::string error;
        ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
        std::ostringstream log;
        const runner::Result result = runner::Run(options, events, log);

        EXPECT_EQ(0, result.status) << log.str();
        EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
        EXPECT_EQ(1, Player.PrimarySelected) << "the sword was taken";
        EXPECT_NE(std::string::npos, ActiveFile.find("Start32")) << ActiveFile;
        EXPECT_EQ("Start32", Game.ZoneName.Trimmed());
        fs::remove_all(out);
    }
}

}  // namespace
