// Region sources: many screens drawn as one grid, cut into zone files with
// their exits derived from the shared edges. Runs the content tool as the
// build runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/tool_run.h"

namespace fs = std::filesystem;

namespace {

// "a" is a wall tile, "o" a walkable one, "s" a statue, "h" the hole.
constexpr const char* kLegend =
    ". 0\n"
    "@ 1\n"
    "a tile 34\n"
    "o tile 19\n"
    "s tile 1\n"
    "h tile 31\n";

// Two screens side by side over one above them and one wall-bound below:
//
//   West11 East21
//   West12 East22
//
// West11|East21 share an open row; West11/West12 share no walkable column
// (West11's bottom row is wall); East21/East22 meet where both are open;
// West12|East22 meet only where West12 has a statue (no link).
std::string Row(const std::string& west, const std::string& east) { return west + east + "\n"; }

std::string Grid() {
    const std::string wall(23, 'a'), open(23, '.'), way(22, '.');
    std::string g;
    // Row 1 of screens.
    g += Row(wall, "aaaaaaaaaaa.aaaaaaaaaaa");
    for (int r = 2; r <= 12; ++r) g += Row(r == 7 ? way + "o" : open, r == 7 ? "o" + way : open);
    g += Row(wall, "aaaaaaaaaaa.aaaaaaaaaaa");
    // Row 2 of screens.
    g += Row(open, "aaaaaaaaaaa.aaaaaaaaaaa");
    for (int r = 2; r <= 12; ++r) g += Row(std::string(22, '.') + (r == 5 ? "s" : "a"), open);
    g += Row(std::string(11, '.') + "@" + std::string(10, '.') + "a", open);
    return g;
}

std::string Region(const std::string& screenLines) {
    return "region test   # a small block\n"
           "screens 2 2\n"
           "type 1\n"
           "subtype 2\n"
           "music 1\n"
           "legend x tile 84\n" +
           screenLines + "grid\n" + Grid() + "end\n";
}

const std::string kScreens =
    "screen 1 1 West11\n"
    "  secret Cave1\n"
    "screen 2 1 East21\n"
    "  ambient 2\n"
    "screen 1 2 West12\n"
    "screen 2 2 East22\n"
    "  exit N NULL\n"
    "  exit E Far\n";

// A zone source of an open screen with no exits.
std::string OpenScreen(const std::string& name) {
    std::string g;
    for (int r = 0; r < 13; ++r) g += std::string(23, '.') + "\n";
    return "zone " + name + "\ntype 1\nsubtype 1\ngrid\n" + g + "end\n";
}

class WorldRegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quenholt_region_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        Write("overworld.legend", kLegend);
        // Where the screens' own secret and exit lead.
        Write("Cave1.zone", OpenScreen("Cave1"));
        Write("Far.zone", OpenScreen("Far"));
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "src" / name) << text; }

    ToolRun World() {
        const std::string cmd = std::string("'") + QUENHOLT_CONTENT_TOOL + "' world '" + (root_ / "src").string() +
                                "' '" + (root_ / "out").string() + "' 2>&1";
        ToolRun run;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return run;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    std::string Zone(const std::string& name) {
        std::ifstream in(root_ / "out" / (name + ".qlz"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The four exit lines of a built zone, blank padding cut.
    std::vector<std::string> Exits(const std::string& name) {
        std::vector<std::string> lines;
        std::string text = Zone(name);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        std::vector<std::string> exits;
        for (int i = 4; i < 8 && i < static_cast<int>(lines.size()); ++i)
            exits.push_back(lines[i].substr(0, lines[i].find_last_not_of(' ') + 1));
        return exits;
    }

    fs::path root_;
};

TEST_F(WorldRegionTest, EachScreenIsTheZoneItsOwnSourceWouldMake) {
    Write("test.region", Region(kScreens));
    ASSERT_EQ(0, World().status);

    // West12 written as a zone source of its own, cut from the same grid.
    std::string rows;
    std::istringstream grid(Grid());
    int r = 0;
    for (std::string line; std::getline(grid, line); ++r)
        if (r >= 13) rows += line.substr(0, 23) + "\n";
    const fs::path alone = root_ / "alone";
    fs::create_directories(alone / "src");
    std::ofstream(alone / "src" / "overworld.legend") << kLegend;
    std::ofstream(alone / "src" / "West12.zone")
        << "zone West12\ntype 1\nsubtype 2\nmusic 1\nlegend x tile 84\nexits NULL NULL NULL NULL\ngrid\n" << rows
        << "end\n";
    const std::string cmd = std::string("'") + QUENHOLT_CONTENT_TOOL + "' world '" + (alone / "src").string() + "' '" +
                            (alone / "out").string() + "'";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    std::ifstream in(alone / "out" / "West12.qlz", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Zone("West12"));

    // Per-screen keys land on their own screen only.
    EXPECT_NE(std::string::npos, Zone("West11").find("Cave1   \r\n"));
    EXPECT_EQ(" 1 \r\n 2 \r\n 1 \r\n 2 \r\n", Zone("East21").substr(0, 20));
    EXPECT_EQ(" 1 \r\n 2 \r\n 1 \r\n 0 \r\n", Zone("East22").substr(0, 20));
}

TEST_F(WorldRegionTest, ExitsFollowTheSharedEdgesUnlessGiven) {
    Write("test.region", Region(kScreens));
    ToolRun run = World();
    ASSERT_EQ(0, run.status) << run.output;
    struct Case {
        const char* zone;
        std::vector<std::string> exits;  // north, east, south, west
    };
    const Case cases[] = {
        // Open row 7 across West11|East21 (ground on one side, a walkable tile on the other);
        // West11's wall bottom row keeps West12 out; nothing lies beyond the block.
        {"West11", {"NULL", "East21", "NULL", "NULL"}},
        {"East21", {"NULL", "NULL", "East22", "West11"}},
        // A statue is no way through; West12's open top row meets West11's wall.
        {"West12", {"NULL", "NULL", "NULL", "NULL"}},
        // Given exits win over derived ones, whether they open or close a side.
        {"East22", {"NULL", "Far", "NULL", "NULL"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.exits, Exits(c.zone)) << c.zone;
}

TEST_F(WorldRegionTest, MistakesNameTheFileAndLine) {
    struct Case {
        const char* what;
        std::string from, to;  // a change to the good region
        std::string expected;  // part of the message
        std::string from2 = "", to2 = "";  // and a second one
    };
    const std::string firstRow = Grid().substr(0, 47);
    std::string zRow = firstRow;  // its first cell a character no legend gives
    zRow[0] = 'z';
    const std::vector<Case> cases = {
        {"short row", firstRow, firstRow.substr(1), "test.region:16: error: the row has 45 cells; 2 columns of screens need 46"},
        {"missing rows", "\nend\n", "\n", "the grid is not closed by \"end\""},
        {"too few rows", firstRow, "", "the grid has 25 rows; 2 rows of screens need 26"},
        {"unknown character", firstRow, zRow, "test.region:16: error: no legend gives 'z' a meaning (column 1, in West11)"},
        {"character of another screen", firstRow, zRow,
         "no legend gives 'z' a meaning (column 1, in West11)", "  ambient 2\n", "  ambient 2\n  legend z 0\n"},
        {"missing screen", "screen 1 2 West12\n", "", "test.region:2: error: no screen is named at column 1, row 2"},
        {"duplicate position", "screen 1 2 West12\n", "screen 1 1 West12\n", "column 1, row 1 already holds West11"},
        {"duplicate name", "screen 1 2 West12\n", "screen 1 2 West11\n", "a second screen called West11"},
        {"outside the block", "screen 1 2 West12\n", "screen 1 3 West12\n", "3 is outside 1 to 2"},
        {"bad side", "  exit E Far\n", "  exit Q Far\n", "a side is N, E, S or W"},
        {"exit given twice", "  exit E Far\n", "  exit N Far\n", "the exit N is given twice"},
        {"exit to no zone", "  exit E Far\n", "  exit E Farther\n",
         "test.region:14: error: the east exit of East22 names \"Farther\", which no source makes"},
        {"screen key unknown", "  ambient 2\n", "  doors 1 1 1 1\n", "\"doors\" is no key of a screen"},
        {"region key after a screen", "  secret Cave1\n", "  secret Cave1\nmusic 2\n", "region-wide keys come before the first screen"},
        {"indented line before any screen", "music 1\n", "  music 1\n", "test.region:5: error: an indented line belongs to a screen"},
        {"no type", "type 1\n", "", "a region needs its type and subtype"},
        {"dungeon rooms", "type 1\n", "type 2\n", "type 1, 3, 4 or 5"},
    };
    for (const Case& c : cases) {
        std::string text = Region(kScreens);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(std::string::npos, at) << c.what;
        text.replace(at, c.from.size(), c.to);
        if (!c.from2.empty()) text.replace(text.find(c.from2), c.from2.size(), c.to2);
        fs::remove_all(root_ / "out");
        Write("test.region", text);
        ToolRun run = World();
        EXPECT_NE(0, run.status) << c.what;
        EXPECT_NE(std::string::npos, run.output.find(c.expected)) << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(root_ / "out" / "West11.qlz")) << c.what << ": nothing is half written";
    }
}

TEST_F(WorldRegionTest, AScreenNameMayComeFromOneSourceOnly) {
    Write("test.region", Region(kScreens));
    Write("East21.zone", OpenScreen("East21"));
    ToolRun run = World();
    EXPECT_NE(0, run.status);
    EXPECT_NE(std::string::npos, run.output.find("test.region:9: error: \"East21\" is made by")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("East21.zone:1 already")) << run.output;
}

}  // namespace
