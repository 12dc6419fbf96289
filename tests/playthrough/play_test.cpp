// Setting the world as earlier play leaves it, for a part of the route
// played on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/temp_folder.h"
#include "playthrough/Play.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlaythroughWorld, ChangesOnlyTheCellsAsked) {
    const TempFolder folder("quenholt-world");  // goes when the test ends, however it ends
    const fs::path& game = folder.Path();
    fs::create_directory(game / "World");
    const fs::path built = fs::path(QUENHOLT_WORLD_DIR) / "Dune64.qlz";
    fs::copy_file(built, game / "World" / "Dune64.qlz");
    const std::string before = Read(built);

    ASSERT_EQ("", playthrough::ChangeCells(game, {{"Dune64", 12, 8, 0}, {"Dune64", 1, 1, 7}}));
    const std::string after = Read(game / "World" / "Dune64.qlz");
    ASSERT_EQ(before.size(), after.size());
    std::string expected = before;
    // Line 16 (the grid's eighth row) holds the Grumb at column 12, line 9 the first row.
    std::size_t line16 = 0, line9 = 0;
    for (int n = 1, at = 0; n < 16; ++n) {
        at = static_cast<int>(expected.find('\n', static_cast<std::size_t>(at))) + 1;
        if (n == 8) line9 = static_cast<std::size_t>(at);
        if (n == 15) line16 = static_cast<std::size_t>(at);
    }
    ASSERT_EQ(" 78", expected.substr(line16 + 44, 3));
    expected.replace(line16 + 44, 3, "  0");
    expected.replace(line9, 3, "  7");
    EXPECT_EQ(expected, after);

    struct Case {
        playthrough::CellChange change;
        const char* says;
    };
    for (const Case& c : {Case{{"Dune64", 24, 1, 0}, "no cell Dune64 (24,1)"}, Case{{"Dune64", 1, 20, 0}, "no cell"},
                          Case{{"Nowhere", 1, 1, 0}, "no cell Nowhere (1,1)"}})
        EXPECT_NE(std::string::npos, playthrough::ChangeCells(game, {c.change}).find(c.says)) << c.says;
}

}  // namespace
