// The game folder the tests play from (build/clean_game): the data and zones
// the build made, as a new player has them, whatever the player's own game
// folder holds; and nothing a run does reaches the player's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Runner.h"
#include "core/Global.h"
#include "core/Main.h"
#include "core/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder, by its path inside it, with its bytes; links
// to folders are not followed (the pictures, sounds and music).
std::map<std::string, std::string> Files(const fs::path& folder, const std::string& extension = "") {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, ec)) {
        if (e.is_symlink() || !e.is_regular_file()) continue;
        if (!extension.empty() && e.path().extension() != extension) continue;
        files[fs::relative(e.path(), folder).string()] = Bytes(e.path());
    }
    return files;
}

std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    return names;
}

// The files that are not the same in both, by name; "" when none.
std::string Differing(const std::map<std::string, std::string>& expected,
                      const std::map<std::string, std::string>& actual) {
    std::string names;
    std::set<std::string> all = Names(expected);
    all.merge(Names(actual));
    for (const std::string& name : all) {
        const auto e = expected.find(name), a = actual.find(name);
        if (e == expected.end()) names += name + " (not wanted) ";
        else if (a == actual.end()) names += name + " (missing) ";
        else if (e->second != a->second) names += name + " (other bytes) ";
    }
    return names;
}

// The command that runs one of the build's cmake/*.cmake steps with its settings.
std::string CMakeScript(const std::string& step, const std::vector<std::pair<std::string, fs::path>>& settings) {
    std::string command = std::string("'") + QUENHOLT_CMAKE + "'";
    for (const auto& [name, value] : settings) command += " -D" + name + "='" + value.string() + "'";
    return command + " -P '" + QUENHOLT_SOURCE_DIR + "/cmake/" + step + ".cmake'";
}

// The clean folder's Data, World and NewWorld are the build's own, file for
// file, and its pictures, sounds and music are the game folder's.
void ExpectTheBuildsOwn(const fs::path& clean, const fs::path& game) {
    EXPECT_EQ("", Differing(Files(QUENHOLT_DATA_DIR), Files(clean / "Data"))) << clean << ": Data";
    for (const char* world : {"World", "NewWorld"})
        EXPECT_EQ("", Differing(Files(QUENHOLT_WORLD_DIR, ".qlz"), Files(clean / world))) << clean << ": " << world;
    for (const char* folder : {"Images", "Sounds", "Music"}) {
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(clean / folder, game / folder, ec)) << clean << ": " << folder;
    }
}

// The tests' game folder is not the one the game runs in and writes its
// save, set-up and world to; its Data is what a new player's game holds: the
// manifest, the files it names, and the first-run user file.
TEST(CleanGameFolder, HoldsTheBuildsDataAndZonesAndNoneOfThePlayers) {
    const fs::path clean = QUENHOLT_GAME_DIR;
    const fs::path game = fs::path(QUENHOLT_EXE).parent_path();
    std::error_code ec;
    ASSERT_FALSE(fs::equivalent(clean, game, ec)) << "the tests play in the player's game folder " << game;
    ExpectTheBuildsOwn(clean, game);

    std::set<std::string> expected = {"manifest.txt", "User.txt"};
    std::istringstream manifest(Bytes(fs::path(QUENHOLT_DATA_DIR) / "manifest.txt"));
    std::string kind, file;
    for (std::string line; std::getline(manifest, line);)
        if (std::istringstream(line) >> kind >> file && file.starts_with("Data/")) expected.insert(file.substr(5));
    EXPECT_GT(expected.size(), 2u) << "the manifest names no file in Data";
    EXPECT_EQ(expected, Names(Files(QUENHOLT_DATA_DIR)));
    EXPECT_EQ("EDITME\r\n", Bytes(fs::path(QUENHOLT_DATA_DIR) / "User.txt"));
}

// A player's game folder after some play (a save, a damaged one set aside,
// a controller set-up, a name, a zone as play left it) and a clean folder
// with what an earlier run left there: the build's steps make its Data with
// none of the player's files, give no user file over the player's and remake
// the clean folder as the build's own; a run of the real program from it
// starts as a new player; the player's files stay as they were, byte for byte.
TEST(CleanGameFolder, IsTheBuildsOwnWhateverThePlayerLeftAndARunLeavesThePlayersFiles) {
    const TempFolder folder("quenholt-clean-game");
    const fs::path game = folder.Path() / "game", clean = folder.Path() / "clean_game";
    const fs::path built = fs::path(QUENHOLT_EXE).parent_path();
    fs::create_directories(game / "World");
    for (const char* linked : {"Images", "Sounds", "Music"})
        fs::create_directory_symlink(fs::canonical(built / linked), game / linked);
    fs::copy(QUENHOLT_DATA_DIR, game / "Data", fs::copy_options::recursive);
    for (const auto& [name, bytes] : Files(QUENHOLT_WORLD_DIR, ".qlz"))
        std::ofstream(game / "World" / name, std::ios::binary) << bytes;
    ResetGlobals();
    SetNewGameValues();
    PlayerState strong = Player;
    strong.MaxHealth = strong.Health = 16;
    std::ofstream(game / "Data" / "Save.qls", std::ios::binary)
        .write(reinterpret_cast<const char*>(&strong), sizeof strong);
    std::ofstream(game / "Data" / "Save.bad", std::ios::binary) << "a save the game once refused";
    std::ofstream(game / "Data" / "Controller.inf", std::ios::binary) << std::string("\x03\x00\x01\x01\x02\x01\x02\x0A", 8);
    std::ofstream(game / "Data" / "User.txt", std::ios::binary) << "Ormund\r\n";
    std::ofstream(game / "World" / "Start32.qlz", std::ios::binary) << Bytes(game / "World" / "Start32.qlz").substr(0, 100);
    // What a run may have left in the clean folder, and a link made when the
    // build folder lay elsewhere.
    fs::create_directories(clean / "Data");
    fs::create_directories(folder.Path() / "moved" / "Music");
    fs::create_directory_symlink(folder.Path() / "moved" / "Music", clean / "Music");
    fs::create_directories(clean / "World");
    std::ofstream(clean / "Error.txt") << "an earlier run's report";
    fs::copy_file(game / "Data" / "Save.qls", clean / "Data" / "Save.qls");
    fs::copy_file(game / "World" / "Start32.qlz", clean / "World" / "Start32.qlz");
    std::ofstream(clean / "World" / "Gone.qlz") << "a zone the build no longer makes";
    const auto before = Files(game);

    // The build's Data, made from the game folder as the content tool leaves
    // it there: the player's files beside the manifest's stay out.
    const fs::path data = folder.Path() / "data";
    const std::string makeData = CMakeScript("data_folder", {{"GAME_DIR", game}, {"DATA_DIR", data}});
    ASSERT_EQ(0, std::system(makeData.c_str())) << makeData;
    EXPECT_EQ("", Differing(Files(QUENHOLT_DATA_DIR), Files(data))) << "the Data made beside the player's files";
    // The first-run user file goes to a game folder without one, never over the player's.
    const fs::path noUserFile = folder.Path() / "User.txt";
    for (const fs::path& userFile : {game / "Data" / "User.txt", noUserFile}) {
        const std::string give = CMakeScript("write_user_file", {{"USER_FILE", userFile}, {"NEW_USER_FILE", data / "User.txt"}});
        ASSERT_EQ(0, std::system(give.c_str())) << give;
    }
    EXPECT_EQ("EDITME\r\n", Bytes(noUserFile));

    const std::string make = CMakeScript("clean_game", {{"GAME_DIR", game},
                                                        {"DATA_SOURCE", QUENHOLT_DATA_DIR},
                                                        {"WORLD_SOURCE", QUENHOLT_WORLD_DIR},
                                                        {"CLEAN_DIR", clean}});
    ASSERT_EQ(0, std::system(make.c_str())) << make;
    EXPECT_EQ((std::set<fs::path>{"Data", "Images", "Music", "NewWorld", "Sounds", "World"}), [&] {
        std::set<fs::path> entries;
        for (const fs::directory_entry& e : fs::directory_iterator(clean)) entries.insert(e.path().filename());
        return entries;
    }());
    ExpectTheBuildsOwn(clean, game);

    // Title, START, then south: the start zone as built, the hero of a new game.
    runner::Options options;
    options.gameDir = clean.string();
    options.outDir = (folder.Path() / "out").string();
    options.frames = 150;
    std::map<std::string, std::string> runData, runWorld;
    options.prepare = [&](const std::string& copy) {
        runData = Files(fs::path(copy) / "Data");
        runWorld = Files(fs::path(copy) / "World");
        return std::string();
    };
    std::istringstream script("10 Enter tap\n40 Enter tap\n90 S down\n120 S up\n");
    std::vector<runner::KeyEvent> events;
    std::string error;
    ASSERT_TRUE(runner::ParseScript(script, events, error)) << error;
    std::ostringstream log;
    const runner::Result result = runner::Run(options, events, log);
    EXPECT_EQ(0, result.status) << log.str();
    EXPECT_EQ("", result.errorReport);
    EXPECT_EQ("", Differing(Files(QUENHOLT_DATA_DIR), runData)) << "the run's Data";
    EXPECT_EQ("", Differing(Files(QUENHOLT_WORLD_DIR, ".qlz"), runWorld)) << "the run's World";
    EXPECT_EQ("Start32", Game.ZoneName.Trimmed());
    EXPECT_EQ(6, Player.MaxHealth) << "the hero of a new game, not the player's saved one";
    EXPECT_EQ(0, PadSetup.Enabled) << "no controller set up";
    EXPECT_EQ("EDITME", Game.UserName.Trimmed());
    EXPECT_EQ(3, Player.Direction) << "S walks south";

    EXPECT_EQ("", Differing(before, Files(game))) << "the player's files changed";
}

// The build's zones in the player's game folder: NewWorld, what a new game
// begins on, made the build's own whatever it held; in World only the zones
// it lacks, the played ones left as play left them.
TEST(GameFolderZones, NewWorldIsTheBuildsAndThePlayedWorldKeepsItsZones) {
    const TempFolder folder("quenholt-game-zones");
    const fs::path world = folder.Path() / "World", newWorld = folder.Path() / "NewWorld";
    fs::create_directories(world);
    fs::create_directories(newWorld);
    std::ofstream(world / "Start32.qlz", std::ios::binary) << "as play left it";
    std::ofstream(newWorld / "Start32.qlz", std::ios::binary) << "an older build's";
    std::ofstream(newWorld / "Gone.qlz", std::ios::binary) << "a zone the build no longer makes";

    const std::string copy = CMakeScript("copy_world", {{"WORLD_SOURCE", QUENHOLT_WORLD_DIR},
                                                        {"WORLD_DIR", world},
                                                        {"NEW_WORLD_DIR", newWorld}});
    ASSERT_EQ(0, std::system(copy.c_str())) << copy;
    const auto built = Files(QUENHOLT_WORLD_DIR, ".qlz");
    EXPECT_EQ("", Differing(built, Files(newWorld)));
    auto played = built;
    played["Start32.qlz"] = "as play left it";
    EXPECT_EQ("", Differing(played, Files(world)));
}

}  // namespace
