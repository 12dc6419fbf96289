// The world maps tool run on a game folder: the pictures it must always make,
// the game folder it must leave as it was, and the broken worlds it must
// describe instead of failing on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "core/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG's size from its header; 0 x 0 when it is not a PNG.
struct PngSize {
    std::uint32_t width = 0, height = 0;
};
PngSize SizeOf(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Runs the tool; its output goes to "run.log" beside the pictures' folder.
int RunMaps(const std::string& gameDir, const fs::path& outDir, std::string* log = nullptr) {
    const fs::path logFile = outDir.parent_path() / "run.log";
    const std::string command =
        std::string("'") + QUENHOLT_MAPS + "' '" + gameDir + "' '" + outDir.string() + "' >'" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (log != nullptr) *log = ReadFile(logFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kPictures[] = {"overworld.png", "level1.png", "level2.png", "level3.png", "level4.png",
                                 "level5.png",    "level6.png", "level7.png", "level8.png", "level9.png",
                                 "others.png"};

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

TEST(MapsTool, DrawsTheBuiltWorldAndLeavesItsZoneFilesAlone) {
    const fs::path world = fs::path(QUENHOLT_GAME_DIR) / "World";
    const auto before = Snapshot(world);
    TempFolder out("quenholt-maps");
    std::string log;
    ASSERT_EQ(0, RunMaps(QUENHOLT_GAME_DIR, out.Path() / "maps", &log)) << log;

    for (const char* picture : kPictures) {
        const PngSize size = SizeOf(out.Path() / "maps" / picture);
        EXPECT_GT(size.width, 0u) << picture;
    }
    // At least the start screen at a quarter of the play field, and not absurdly large.
    const PngSize overworld = SizeOf(out.Path() / "maps" / "overworld.png");
    EXPECT_GE(overworld.width, 1024u / 4);
    EXPECT_GE(overworld.height, 568u / 4);
    EXPECT_LE(overworld.width, 20 * 1024u / 4);
    EXPECT_LE(overworld.height, 20 * 568u / 4);
    EXPECT_TRUE(fs::exists(out.Path() / "maps" / "maps.txt"));

    EXPECT_EQ(before, Snapshot(world)) << "the game folder's zone files changed";
}

// A game folder beside the built one: its pictures, sounds, music and data
// linked in, its zone files copied, and then broken by each case.
void MakeGameCopy(const fs::path& root) {
    const fs::path game = QUENHOLT_GAME_DIR;
    for (const char* folder : {"Images", "Sounds", "Music", "Data"})
        fs::create_directory_symlink(game / folder, root / folder);
    fs::copy(game / "World", root / "World", fs::copy_options::recursive);
}

void WriteZone(const fs::path& root, const std::string& name, const std::string& text) {
    std::ofstream(root / "World" / (name + ".qlz"), std::ios::binary) << text;
}

// An overworld screen with all-ground cells and the given exits (north, east, south, west).
std::string PlainScreen(const std::string& exits) {
    std::string text = " 1 \r\n 1 \r\n 1 \r\n 0 \r\n" + exits;
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 23; ++x) text += "  0 ";
        text += "\r\n";
    }
    return text + "NULL    \r\nTest\r\n";
}

TEST(MapsTool, NamesWhatIsBrokenAndStillDrawsEveryPicture) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        const char* expected;  // in maps.txt
    };
    const Case cases[] = {
        {"a zone file cut short", [](const fs::path& r) { WriteZone(r, "Cut99", " 2 \r\n 1 \r\n"); },
         "Cut99.qlz: cannot be read"},
        {"an exit to no zone",
         [](const fs::path& r) { WriteZone(r, "Edge99", PlainScreen("NULL\r\nNowhere\r\nNULL\r\nNULL\r\n")); },
         "exit to Nowhere, which does not exist"},
        {"a cell value with no tile",
         [](const fs::path& r) {
             std::string text = PlainScreen("NULL\r\nNULL\r\nNULL\r\nNULL\r\n");
             text.replace(text.find("  0 "), 4, "999 ");
             WriteZone(r, "Odd99", text);
         },
         "Odd99.qlz: cannot be read: error 75"},
        {"no pictures", [](const fs::path& r) { fs::remove(r / "Images"); }, "images:"},
        {"no zone files", [](const fs::path& r) { fs::remove_all(r / "World"); }, "no World folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir("quenholt-maps");
        const fs::path game = dir.Path() / "game";
        fs::create_directory(game);
        MakeGameCopy(game);
        c.breakIt(game);

        std::string log;
        EXPECT_EQ(0, RunMaps(game.string(), dir.Path() / "maps", &log)) << log;
        for (const char* picture : kPictures) EXPECT_GT(SizeOf(dir.Path() / "maps" / picture).width, 0u) << picture;
        const std::string listed = ReadFile(dir.Path() / "maps" / "maps.txt");
        EXPECT_NE(std::string::npos, listed.find(c.expected)) << listed;
    }
}

TEST(MapsTool, RefusesBadArguments) {
    TempFolder dir("quenholt-maps");
    EXPECT_EQ(2, RunMaps((dir.Path() / "no-such-game").string(), dir.Path() / "maps"));
    const std::string bare = std::string("'") + QUENHOLT_MAPS + "' >/dev/null 2>&1";
    const int status = std::system(bare.c_str());
    EXPECT_EQ(2, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace
