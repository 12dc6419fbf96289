// The headless runner: its key script, and a whole run of the real program
// from the title screen into play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <tuple>

#include <stdlib.h>
#include <unistd.h>

#include "Runner.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/temp_folder.h"
#include "objects/player/Footing.h"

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

TEST(RunnerScript, ReadsTheScriptedPadsButtonsAndAxes) {
    std::istringstream script("5 button3 tap 4\n6 AXIS2 -0.5\n7 axis1 1\n8 button12 down\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
    ASSERT_EQ(5u, events.size());
    using runner::InputSource;
    const std::vector<std::tuple<int, int, bool, InputSource, float>> expected = {
        {5, 3, true, InputSource::PadButton, 0.0f},  {9, 3, false, InputSource::PadButton, 0.0f},
        {6, 2, false, InputSource::PadAxis, -0.5f},  {7, 1, false, InputSource::PadAxis, 1.0f},
        {8, 12, true, InputSource::PadButton, 0.0f}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        const runner::KeyEvent& e = events[i];
        EXPECT_EQ(expected[i], std::make_tuple(e.frame, e.code, e.down, e.source, e.position)) << i;
    }
    for (const char* bad : {"1 axis2 1.5\n", "1 axis2\n", "1 axis2 left\n", "1 axis0 1\n", "1 button0 tap\n",
                            "1 button2 press\n", "1 axis1 0 0\n"}) {
        std::istringstream in(bad);
        EXPECT_FALSE(runner::ParseScript(in, events, error)) << bad;
    }
}

// A pad input the script moves must be one that --pad gives.
TEST(RunnerRun, RefusesPadInputsThePadLacks) {
    const TempFolder out("quenholt-runner-pad");
    struct Case {
        const char* script;
        int buttons, axes;  // -1: no --pad
    };
    for (const Case c : {Case{"5 button1 tap\n", -1, -1}, Case{"5 button5 tap\n", 4, 2}, Case{"5 axis3 1\n", 4, 2}}) {
        runner::Options options;
        options.gameDir = QUENHOLT_GAME_DIR;
        options.outDir = out.Path().string();
        options.padButtons = c.buttons;
        options.padAxes = c.axes;
        std::istringstream in(c.script);
        std::vector<runner::KeyEvent> events;
        std::string error;
        ASSERT_TRUE(runner::ParseScript(in, events, error)) << error;
        std::ostringstream log;
        const runner::Result result = runner::Run(options, events, log);
        EXPECT_EQ(2, result.status) << c.script;
        EXPECT_NE(std::string::npos, result.error.find("--pad")) << result.error;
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

    const char* zoneArgs[] = {"runner", "--zone", "L1-C1", "--at", "100,767", "--fresh-world"};
    runner::Options zoned;
    ASSERT_TRUE(runner::ParseOptions(6, const_cast<char**>(zoneArgs), zoned, error)) << error;
    EXPECT_EQ("L1-C1", zoned.zone);
    EXPECT_EQ(100, zoned.atX);
    EXPECT_EQ(767, zoned.atY);
    EXPECT_TRUE(zoned.freshWorld);

    const char* padArgs[] = {"runner", "--pad", "12,4"};
    runner::Options padded;
    ASSERT_TRUE(runner::ParseOptions(3, const_cast<char**>(padArgs), padded, error)) << error;
    EXPECT_EQ(12, padded.padButtons);
    EXPECT_EQ(4, padded.padAxes);

    const char* traceArgs[] = {"runner", "--trace", "walk.trace"};
    runner::Options traced;
    ASSERT_TRUE(runner::ParseOptions(3, const_cast<char**>(traceArgs), traced, error)) << error;
    EXPECT_EQ("walk.trace", traced.traceFile);

    for (std::vector<const char*> bad : {std::vector<const char*>{"runner", "--frames", "0"},
                                         {"runner", "--shot", "1,,2"}, {"runner", "--frames"},
                                         {"runner", "--debug", "4"}, {"runner", "--what"},
                                         {"runner", "--zone", "../World/L1"}, {"runner", "--zone", "NineChars"},
                                         {"runner", "--zone", ""}, {"runner", "--at", "1,1"},
                                         {"runner", "--zone", "L1", "--at", "1024,0"},
                                         {"runner", "--zone", "L1", "--at", "5"},
                                         {"runner", "--zone", "L1", "--in-place"},
                                         {"runner", "--pad", "12"}, {"runner", "--pad", "33,1"},
                                         {"runner", "--pad", "1,-1"}, {"runner", "--save", "s.qls"},
                                         {"runner", "--trace"}, {"runner", "--trace", ""}}) {
        runner::Options o;
        EXPECT_FALSE(runner::ParseOptions(static_cast<int>(bad.size()), const_cast<char**>(bad.data()), o, error))
            << bad[1];
    }
}

// Title screen, main menu, START: the start zone is played and the hero walks
// south while S is held (north of his start lies the cave); the build's game
// folder is left alone. A shot past the last frame is the page the run ended on.
TEST(RunnerRun, PlaysTheRealProgramIntoTheStartZone) {
    namespace fs = std::filesystem;
    const TempFolder folder("quenholt-runner");
    const fs::path& out = folder.Path();
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = out.string();
    options.frames = 150;
    options.shots = {20, 149, 400};
    std::istringstream script("10 Enter tap\n40 Enter tap\n90 S down\n120 S up\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error));
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);

    EXPECT_EQ(0, result.status) << log.str();
    EXPECT_EQ(150, result.framesRun);
    EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
    ASSERT_EQ(3u, result.shots.size()) << log.str();
    for (const std::string& shot : result.shots) EXPECT_TRUE(fs::exists(shot)) << shot;
    EXPECT_EQ(out / "frame_00400.png", fs::path(result.shots[2]));
    EXPECT_TRUE(fs::exists(out / "run.log"));
    EXPECT_NE(std::string::npos, ActiveFile.find("Start32")) << ActiveFile;
    EXPECT_EQ(0, Game.ShowMenu);
    EXPECT_EQ(3, Player.Direction);
    EXPECT_FALSE(fs::exists(fs::path(QUENHOLT_GAME_DIR) / "Error.txt"));
}

// Runs the game on these options and this key script.
runner::Result RunScript(const runner::Options& options, const std::string& script, std::ostream& log) {
    std::istringstream in(script);
    std::vector<runner::KeyEvent> events;
    std::string error;
    EXPECT_TRUE(runner::ParseScript(in, events, error)) << error;
    return runner::Run(options, events, log);
}

// One line of a --trace file: its first four fields.
struct TraceLine {
    int frame = 0;
    std::string zone;
    float x = 0, y = 0;
};

std::vector<TraceLine> ReadTrace(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<TraceLine> lines;
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        TraceLine line;
        EXPECT_TRUE(fields >> line.frame >> line.zone >> line.x >> line.y) << "\"" << text << "\"";
        lines.push_back(line);
    }
    return lines;
}

// The title screen and the menu are no play: their frames get no line of the
// trace, and from the first frame of play on every frame gets one.
TEST(RunnerRun, TheTraceHasALineForEachPassOfPlayOnly) {
    const TempFolder out("quenholt-runner-trace");
    runner::Options options;
    options.gameDir = QUENHOLT_GAME_DIR;
    options.outDir = out.Path().string();
    options.frames = 100;
    options.traceFile = (out.Path() / "trace.txt").string();
    std::ostringstream log;
    // The title, then START in the menu.
    const runner::Result result = RunScript(options, "10 Enter tap\n40 Enter tap\n", log);
    ASSERT_EQ(0, result.status) << log.str();

    const std::vector<TraceLine> lines = ReadTrace(options.traceFile);
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.front().frame, 40) << "play begins once START is chosen";
    EXPECT_EQ(result.framesRun, lines.back().frame);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.front().frame + static_cast<int>(i), lines[i].frame) << i;
        EXPECT_EQ("Start32", lines[i].zone) << "a new game's zone, frame " << lines[i].frame;
    }
}

// A new player's first minutes: into the cave north of the start, the sword
// taken, and out again to the start zone; once after START and once after a
// death (the debug key F6) and CONTINUE. The game folder is the build's with
// the start zone's enemies taken out: the walk is about the way out, not the
// fight on the way.
TEST(RunnerRun, TheFirstCaveLetsTheHeroOutAfterStartAndAfterContinue) {
    namespace fs = std::filesystem;
    const TempFolder folder("quenholt-cave");
    const fs::path& root = folder.Path();
    const fs::path game = root / "game";
    const fs::path built = QUENHOLT_GAME_DIR;
    fs::create_directories(game);
    for (const char* folder : {"Images", "Sounds", "Music"}) fs::create_directory_symlink(built / folder, game / folder);
    fs::copy(built / "Data", game / "Data", fs::copy_options::recursive);
    fs::remove(game / "Data" / "Save.qls");
    fs::copy(QUENHOLT_WORLD_DIR, game / "World", fs::copy_options::recursive);
    {
        // Grid cells of enemies (ids 2 to 45) become empty ground.
        std::ifstream in(game / "World" / "Start32.qlz", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), out, line;
        std::istringstream lines(text);
        while (std::getline(lines, line)) {
            std::istringstream cells(line);
            std::vector<int> row;
            for (int v; cells >> v;) row.push_back(v);
            if (row.size() == 23 && cells.eof()) {
                line.clear();
                for (int v : row) line += std::to_string(v >= 2 && v <= 45 ? 0 : v) + " ";
                line += "\r";
            }
            out += line + "\n";
        }
        std::ofstream(game / "World" / "Start32.qlz", std::ios::binary | std::ios::trunc) << out;
    }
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
        runner::Options options;
        options.gameDir = game.string();
        options.outDir = (root / "out").string();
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
    }
}

// A game folder of its own for runs that begin in a zone: the build's
// pictures, sounds and music, a save of a hero much stronger than a new one,
// a World whose L1 is broken, and the build's zone files as its NewWorld,
// the fresh world.
class ZoneRun : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quenholt-zone-run-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(pattern.data()));
        root_ = pattern;
        const fs::path built = QUENHOLT_GAME_DIR;
        fs::create_directories(root_ / "game" / "World");
        for (const char* folder : {"Images", "Sounds", "Music"})
            fs::create_directory_symlink(built / folder, root_ / "game" / folder);
        fs::copy(built / "Data", root_ / "game" / "Data", fs::copy_options::recursive);
        fs::create_directory_symlink(QUENHOLT_WORLD_DIR, root_ / "game" / "NewWorld");
        std::ofstream(root_ / "game" / "World" / "L1.qlz") << "broken\r\n";

        ResetGlobals();
        SetNewGameValues();
        PlayerState strong = Player;
        strong.MaxHealth = 16;
        strong.Health = 16;
        std::ofstream(root_ / "game" / "Data" / "Save.qls", std::ios::binary)
            .write(reinterpret_cast<const char*>(&strong), sizeof strong);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A run of this folder that begins in the zone, on the fresh world.
    runner::Options ZoneOptions(const std::string& zone, int frames) const {
        runner::Options options;
        options.gameDir = (root_ / "game").string();
        options.outDir = (root_ / "out").string();
        options.frames = frames;
        options.zone = zone;
        options.freshWorld = true;
        return options;
    }

    runner::Result Run(const std::string& zone, const std::string& script, int frames, int atX = -1, int atY = -1) {
        runner::Options options = ZoneOptions(zone, frames);
        options.atX = atX;
        options.atY = atY;
        return RunScript(options, script, log_);
    }

    static int ActiveSprites() {
        int active = 0;
        for (int i = 1; i <= Sprites.Upper(); ++i) active += Sprites(i).Active == 1;
        return active;
    }

    std::filesystem::path root_;
    std::ostringstream log_;
};

// Play begins in the zone with a new hero, past the title screen and the
// menu; the zone's own name is set, so its exits, the way into its secret
// and the "Return" back out all lead on.
TEST_F(ZoneRun, BeginsInADungeonRoomOrAnOverworldScreen) {
    struct Case {
        const char* what;
        const char* zone;
        int atX, atY;
        const char* script;
        int frames;
        const char* endZone;
        int endType;
        bool objects = true;  // the end zone spawns some: the start screen holds none
    };
    const Case cases[] = {
        {"a dungeon room", "L1", -1, -1, "", 30, "L1", 2},
        {"an overworld screen, the hero placed", "Lake42", 250, 500, "", 30, "Lake42", 1},
        {"out of the room by its south door", "L1", -1, -1, "1 D down\n9 D up\n10 S down", 120, "Wood41", 1},
        {"into the cave north of the start", "Start32", -1, -1, "1 W down\n60 W up", 80, "Cave32", 3},
        {"and back out by Return", "Start32", -1, -1, "1 W down\n60 W up\n70 S down\n160 S up", 200, "Start32", 1, false},
    };
    for (const Case& c : cases) {
        const runner::Result result = Run(c.zone, c.script, c.frames, c.atX, c.atY);
        EXPECT_EQ(0, result.status) << c.what << "\n" << log_.str();
        EXPECT_TRUE(result.errorReport.empty()) << c.what << ": " << result.errorReport;
        EXPECT_EQ(0, Game.ShowTitle) << c.what;
        EXPECT_EQ(0, Game.ShowMenu) << c.what;
        EXPECT_EQ(std::string("World\\") + c.endZone + ".qlz", ActiveFile) << c.what;
        EXPECT_EQ(c.endZone, Game.ZoneName.Trimmed()) << c.what;
        EXPECT_EQ(c.endType, CurrentZone.ZoneType) << c.what;
        EXPECT_EQ(6, Player.MaxHealth) << c.what << ": the hero of a new game, not the saved one";
        if (c.objects) {
            EXPECT_GT(ActiveSprites(), 0) << c.what << ": the zone's objects";
        }
        if (c.atX >= 0) {
            EXPECT_EQ(c.atX, Player.XPos) << c.what;
            EXPECT_EQ(c.atY, Player.YPos) << c.what;
        }
        if (std::string(c.endZone) == "Cave32") {
            EXPECT_EQ("Start32", ReturnZone) << c.what;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(root_ / "game" / "Data" / "Save.qls")) << "the game folder's save is kept";
}

// With --save the hero of that save begins play in the zone; a file that is no
// save ends the run before it starts.
TEST_F(ZoneRun, BeginsWithTheHeroOfAGivenSave) {
    const std::string save = (root_ / "game" / "Data" / "Save.qls").string();
    runner::Options options;
    options.gameDir = (root_ / "game").string();
    options.outDir = (root_ / "out").string();
    options.frames = 10;
    options.zone = "L1";
    options.freshWorld = true;  // over the broken L1
    options.saveFile = save;
    runner::Result result = runner::Run(options, {}, log_);
    EXPECT_EQ(0, result.status) << log_.str();
    EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
    EXPECT_EQ(16, Player.MaxHealth);

    std::ofstream(root_ / "short.qls") << "not a save";
    options.saveFile = (root_ / "short.qls").string();
    result = runner::Run(options, {}, log_);
    EXPECT_EQ(2, result.status);
    EXPECT_NE(std::string::npos, result.error.find("--save")) << result.error;
    EXPECT_EQ(0, result.framesRun);
}

// --seed reaches the game's sequence: the zone's foes walk otherwise with
// another seed and alike with the same one, from the title screen and in a
// run that begins in a zone. Without a seed the game seeds from the virtual
// clock, which reads the same in every run.
TEST_F(ZoneRun, TheSeedDecidesHowThePlayGoes) {
    struct Case {
        const char* what;
        const char* zone;
        const char* script;
        int shot;
    };
    const Case cases[] = {
        // The start screen holds no foe: north from it, up Start32's corridor into Wood31.
        {"from the title screen", "", "10 Enter tap\n40 Enter tap\n90 W tap 11\n110 D tap 56\n180 W tap 120\n", 400},
        {"in a zone", "Lake42", "", 180},
    };
    const auto shotOf = [this](const Case& c, std::optional<unsigned> seed) {
        runner::Options options;
        options.gameDir = (root_ / "game").string();
        options.outDir = (root_ / "out").string();
        options.frames = c.shot;
        options.shots = {c.shot};
        options.zone = c.zone;
        options.freshWorld = true;
        options.seed = seed;
        if (options.zone.empty())
            options.prepare = [](const std::string& game) {
                std::filesystem::remove(std::filesystem::path(game) / "Data" / "Save.qls");
                return std::string();
            };
        std::istringstream in(c.script);
        std::vector<runner::KeyEvent> events;
        std::string error;
        EXPECT_TRUE(runner::ParseScript(in, events, error)) << error;
        const runner::Result result = runner::Run(options, events, log_);
        EXPECT_EQ(0, result.status) << log_.str();
        if (result.shots.empty()) return std::string();
        std::ifstream png(result.shots[0], std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string one = shotOf(c, 1u), two = shotOf(c, 2u), three = shotOf(c, 3u);
        ASSERT_FALSE(one.empty());
        EXPECT_NE(one, two);
        EXPECT_NE(two, three);
        EXPECT_NE(one, three);
        EXPECT_EQ(two, shotOf(c, 2u)) << "the same seed plays alike";
        EXPECT_EQ(shotOf(c, std::nullopt), shotOf(c, std::nullopt)) << "no seed: the clock's, alike in every run";
    }
}

// Asked to begin where he cannot stand (lake water or trees in the page's
// middle of a zone without an arrival cell, the trees of the page's edge), the
// hero begins on the nearest ground; a zone with none ends the run, saying so.
TEST_F(ZoneRun, BeginsOnTheNearestGroundOrSaysThereIsNone) {
    struct Case {
        const char* what;
        const char* zone;
        int atX, atY;
        float askedX, askedY, within;
    };
    const Case cases[] = {
        {"lake water in the page's middle", "Coast66", -1, -1, 512, 384, 160},
        {"trees in the page's middle", "Coast56", -1, -1, 512, 384, 160},
        {"inside the west edge's trees", "Coast46", 16, 406, 16, 406, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner::Options options;
        options.gameDir = (root_ / "game").string();
        options.outDir = (root_ / "out").string();
        options.frames = 4;
        options.zone = c.zone;
        options.atX = c.atX;
        options.atY = c.atY;
        options.freshWorld = true;
        bool stands = false;
        float x = -1, y = -1;
        options.everyFrame = [&](int frame) {
            if (frame != 3) return;  // the page the first passes painted
            stands = HeroStandsAt(Player.XPos, Player.YPos);
            x = Player.XPos;
            y = Player.YPos;
        };
        const runner::Result result = runner::Run(options, {}, log_);
        EXPECT_EQ(0, result.status) << log_.str();
        EXPECT_TRUE(stands) << x << "," << y;
        EXPECT_LE(std::hypot(x - c.askedX, y - c.askedY), c.within) << x << "," << y;
    }

    runner::Options options;
    options.gameDir = (root_ / "game").string();
    options.outDir = (root_ / "out").string();
    options.frames = 10;
    options.zone = "Solid";
    options.freshWorld = true;
    options.prepare = [](const std::string& game) {
        std::ofstream zone(std::filesystem::path(game) / "World" / "Solid.qlz", std::ios::binary);
        zone << " 1 \r\n 1 \r\n 1 \r\n 2 \r\nNULL\r\nNULL\r\nNULL\r\nNULL\r\n";
        for (int row = 0; row < 13; ++row) {
            for (int col = 0; col < 23; ++col) zone << " 93 ";
            zone << "\r\n";
        }
        zone << "NULL\r\nNULL\r\n";
        return std::string();
    };
    const runner::Result result = runner::Run(options, {}, log_);
    EXPECT_EQ(2, result.status) << log_.str();
    EXPECT_NE(std::string::npos, result.error.find("no ground")) << result.error;
}

// Walking east along Start32's row that is open to the east edge, the trace
// has a line for every frame, each a step on from the one before, but one:
// after the step that takes the hero over the page's east edge, the zone is
// the one Start32's file names as its east exit and he stands at its west
// edge. Each line is in the file in its own frame, for a run that ends by an
// error or is killed; what the file held before is gone.
TEST_F(ZoneRun, TheTraceFollowsTheHeroOverAnExit) {
    namespace fs = std::filesystem;
    constexpr float kStep = 4;                      // a new hero's pace, pixels a pass
    constexpr float kStartX = 900, kStartY = 571;   // 124 pixels from the east edge
    constexpr float kPageWidth = 1024, kEdge = 64;  // how near an edge a crossing is
    const fs::path file = root_ / "trace.txt";
    std::ofstream(file) << "1 Before 1 1\n2 Before 1 1\n";

    runner::Options options = ZoneOptions("Start32", 40);
    options.atX = static_cast<int>(kStartX);
    options.atY = static_cast<int>(kStartY);
    options.traceFile = file.string();
    std::vector<long> linesByFrame;  // the lines the file holds at each frame
    options.everyFrame = [&](int) {
        std::ifstream in(file);
        linesByFrame.push_back(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
    };
    const runner::Result result = RunScript(options, "1 D down\n", log_);
    ASSERT_EQ(0, result.status) << log_.str();

    // The zone file's exits follow its four numbers: north, east, south, west.
    std::ifstream zone(fs::path(QUENHOLT_WORLD_DIR) / "Start32.qlz");
    std::string east;
    for (int line = 1; line <= 6; ++line) std::getline(zone, east);
    east = east.substr(0, east.find_first_of(" \r"));

    const std::vector<TraceLine> lines = ReadTrace(file);
    ASSERT_EQ(static_cast<std::size_t>(result.framesRun), lines.size()) << "every frame of a zone's run is play";
    ASSERT_EQ(lines.size(), linesByFrame.size());
    EXPECT_EQ("Start32", lines[0].zone);
    EXPECT_EQ(kStartX, lines[0].x);
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
        EXPECT_EQ(static_cast<int>(i) + 1, lines[i].frame);
        EXPECT_EQ(static_cast<long>(i) + 1, linesByFrame[i]);
        EXPECT_EQ(kStartY, lines[i].y);
        if (i == 0) continue;
        if (lines[i].zone == lines[i - 1].zone) {
            EXPECT_EQ(lines[i - 1].x + kStep, lines[i].x);
            continue;
        }
        ++crossings;
        EXPECT_EQ(east, lines[i].zone);
        EXPECT_GT(lines[i - 1].x + kStep, kPageWidth - kEdge) << "left by the east edge";
        EXPECT_LT(lines[i].x, kEdge) << "came in by the west edge";
    }
    EXPECT_EQ(1, crossings);
}

// A trace file that cannot be made ends the run before play, and one that
// cannot be written on ends it at once, saying so, with status 2.
TEST_F(ZoneRun, ATraceThatCannotBeWrittenEndsTheRun) {
    struct Case {
        const char* what;
        std::string file;
        const char* error;
        int framesRun;
    };
    std::vector<Case> cases = {
        {"a folder that does not exist", (root_ / "nowhere" / "trace.txt").string(), "--trace: cannot write", 0},
        {"a folder", root_.string(), "--trace: cannot write", 0},
    };
    if (std::filesystem::exists("/dev/full"))
        cases.push_back({"a full disk", "/dev/full", "--trace: writing /dev/full failed after 0 lines", 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner::Options options = ZoneOptions("Start32", 30);
        options.traceFile = c.file;
        const runner::Result result = runner::Run(options, {}, log_);
        EXPECT_EQ(2, result.status);
        EXPECT_NE(std::string::npos, result.error.find(c.error)) << result.error;
        EXPECT_NE(std::string::npos, result.error.find(c.file)) << result.error;
        EXPECT_EQ(c.framesRun, result.framesRun);
    }
}

TEST_F(ZoneRun, AZoneTheWorldDoesNotHoldOrNoBuiltWorldEndsTheRunBeforeItStarts) {
    runner::Result result = Run("Nowhere", "", 10);
    EXPECT_EQ(2, result.status);
    EXPECT_NE(std::string::npos, result.error.find("no zone Nowhere")) << result.error;

    std::filesystem::remove(root_ / "game" / "NewWorld");
    result = Run("Start32", "", 10);
    EXPECT_EQ(2, result.status);
    EXPECT_NE(std::string::npos, result.error.find("--fresh-world")) << result.error;
    EXPECT_EQ(0, result.framesRun);
}

// The fresh world of a game folder anywhere: its own NewWorld, or, for one
// without, the build's zones that the runner names. It takes the place of
// the copy's whole World, a change an earlier run cut short included, which
// the first zone load would otherwise finish over the fresh zones.
TEST_F(ZoneRun, AFreshWorldIsTheGameFoldersNewWorldOrElseTheBuilds) {
    namespace fs = std::filesystem;
    std::ofstream(root_ / "game" / "World" / "L1.new") << "broken\r\n";
    std::ofstream(root_ / "game" / "World" / "Zones.jnl") << "L1\r\n";
    struct Case {
        const char* what;
        bool newWorld;
        std::string builtWorld;
    };
    const Case cases[] = {
        {"the folder's NewWorld, whatever the build's", true, "/nonexistent"},
        {"no NewWorld: the build's zones", false, QUENHOLT_WORLD_DIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.newWorld) fs::remove(root_ / "game" / "NewWorld");
        runner::Options options;
        options.gameDir = (root_ / "game").string();
        options.outDir = (root_ / "out").string();
        options.frames = 10;
        options.zone = "L1";
        options.freshWorld = true;
        options.builtWorldDir = c.builtWorld;
        const runner::Result result = runner::Run(options, {}, log_);
        EXPECT_EQ(0, result.status) << log_.str();
        EXPECT_TRUE(result.errorReport.empty()) << result.errorReport;
        EXPECT_EQ(2, CurrentZone.ZoneType) << "L1 as built";
        for (const char* left : {"L1.new", "Zones.jnl"})
            EXPECT_FALSE(fs::exists(root_ / "out" / "game" / "World" / left)) << left;
    }
}

}  // namespace
