// The play field's pictures share one pixel size: every built image of the
// sources below is made of whole 2 x 2 blocks, the size of a tile's cell.
// A picture stretched by nearest pixel (a 16-cell sprite to 47 pixels) has
// 2- and 3-pixel blocks and fails. The blocks may start one pixel in on the
// left or top: a 47-pixel picture mirrored from a 48-pixel grid cut at the
// right begins with the cut column, and a door begins half a cell into the
// room's wall that it covers.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_dir.h"
#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

const std::string kImageSources = std::string(QUENHOLT_SOURCE_DIR) + "/content/images/";

constexpr int kCell = 2;

// The sources of what is drawn in the play field and the panel at the scale
// of the tiles, every image of them: the dungeon's tiles, room backgrounds
// and doors included.
constexpr const char* kPlayFieldSources[] = {"hero.pxl",  "weapons.pxl",    "enemies.pxl", "bosses.pxl", "effects.pxl",
                                             "items.pxl", "characters.pxl", "dungeon.pxl", "doors.pxl"};

// Pictures of sources that also hold full-screen or generated art.
constexpr const char* kPlayFieldTiles[] = {"BTree1", "BTree2", "BTree3", "BTree4", "BTree5",
                                           "Waterfall1", "Waterfall2", "Waterfall3"};

// The full-screen pictures: the title, its waterfall and the panel, painted on
// a grid of half their size and doubled. They are the play field's cells, not
// coarser ones: the title was once painted at a quarter of its size.
constexpr const char* kScreenSources[] = {"screens.pxl", "ui.pxl"};

// Whether the picture is whole cell x cell blocks for some start of the blocks.
bool WholeBlocks(const std::uint32_t* px, int w, int h, int cell = kCell) {
    for (int oy = 0; oy < cell; ++oy)
        for (int ox = 0; ox < cell; ++ox) {
            bool whole = true;
            for (int y = 0; y < h && whole; ++y) {
                const int by = y < oy ? 0 : y - (y - oy) % cell;
                for (int x = 0; x < w && whole; ++x) {
                    const int bx = x < ox ? 0 : x - (x - ox) % cell;
                    whole = px[std::size_t(y) * w + x] == px[std::size_t(by) * w + bx];
                }
            }
            if (whole) return true;
        }
    return false;
}

// The names of the images a source defines ("image NAME WxH" lines).
std::vector<std::string> ImagesOf(const std::string& source) {
    std::vector<std::string> names;
    std::ifstream in(kImageSources + source);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word, name;
        if (words >> word >> name && word == "image") names.push_back(name);
    }
    return names;
}

// A grid of distinct colours, drawn w x h by the given column and row of each pixel.
std::vector<std::uint32_t> Drawn(int w, int h, int (*cellOf)(int)) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = 0xFF000000u | (cellOf(y) * 64 + cellOf(x));
    return px;
}

TEST(PixelScaleTest, UnevenBlocksAreFound) {
    struct Case {
        const char* what;
        int (*cellOf)(int);
        bool whole;
    };
    const Case cases[] = {
        {"16 cells stretched to 47 by nearest pixel", [](int x) { return x * 16 / 47; }, false},
        {"24 cells of 2, the last cut", [](int x) { return x / 2; }, true},
        {"the same mirrored", [](int x) { return (46 - x) / 2; }, true},
        {"cells of 3", [](int x) { return x / 3; }, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> px = Drawn(47, 47, c.cellOf);
        EXPECT_EQ(WholeBlocks(px.data(), 47, 47), c.whole) << c.what;
    }
}

class PlayFieldScaleTest : public PlatformTest {};

// With `finest`, the picture must also not be whole blocks of twice the cell.
void ExpectWholeCells(const std::string& what, const std::string& name, bool finest = false) {
    const Handle image = ImageLoad(kGameDir + "/Images/" + name + ".png");
    ASSERT_GT(image, 0) << name << " does not decode";
    EXPECT_TRUE(WholeBlocks(ImagePixels(image), ImageWidth(image), ImageHeight(image)))
        << what << ": " << name << " is not drawn in whole " << kCell << "-pixel cells";
    if (finest) {
        EXPECT_FALSE(WholeBlocks(ImagePixels(image), ImageWidth(image), ImageHeight(image), 2 * kCell))
            << what << ": " << name << " is drawn in cells of " << 2 * kCell << " pixels";
    }
    ImageFree(image);
}

TEST_F(PlayFieldScaleTest, EveryPictureIsWholeCellsOfTwoPixels) {
    for (const char* source : kPlayFieldSources) {
        const std::vector<std::string> names = ImagesOf(source);
        ASSERT_FALSE(names.empty()) << source << " defines no image";
        for (const std::string& name : names) ExpectWholeCells(source, name);
    }
    for (const char* name : kPlayFieldTiles) ExpectWholeCells("tiles", name);
}

TEST_F(PlayFieldScaleTest, TheScreensAreCellsOfTwoPixels) {
    for (const char* source : kScreenSources) {
        const std::vector<std::string> names = ImagesOf(source);
        ASSERT_FALSE(names.empty()) << source << " defines no image";
        for (const std::string& name : names) ExpectWholeCells(source, name, true);
    }
}

// ---------------------------------------------------------------- play

// Screens of play as the runner shows them, every zone the build makes: the
// tiles, rooms and water lie on the screen's cells of 2 x 2 pixels, so the
// colour runs of a screenshot, across and down, have even lengths except
// where an object standing at an odd pixel meets what is behind it. When the
// 46-pixel overworld tiles were stretched into their 47-pixel boxes, a
// quarter of an overworld screen's runs had odd lengths; when the dungeon
// tiles were stretched into their room cells (769/12 x 361/7 pixels), up to
// a tenth of a room's.
constexpr double kMostOddRuns = 0.03;
// Down the columns the runs are counted from the first whole row of cells
// under the status bar: its last row (200) lies over the field's first.
constexpr int kFirstWholeRow = 202;

// The share of a picture's colour runs, along its rows and down its columns
// from row `top` on, whose length is odd.
double OddRunShare(const std::uint32_t* px, int w, int h, int top = 0) {
    long odd = 0, all = 0;
    const auto count = [&](int n, auto at) {
        int start = 0;
        for (int i = 1; i <= n; ++i)
            if (i == n || at(i) != at(start)) {
                ++all;
                odd += (i - start) % 2;
                start = i;
            }
    };
    for (int y = 0; y < h; ++y) count(w, [&](int x) { return px[std::size_t(y) * w + x]; });
    for (int x = 0; x < w; ++x) count(h - top, [&](int y) { return px[std::size_t(y + top) * w + x]; });
    return all ? double(odd) / double(all) : 0;
}

TEST(PixelScaleTest, OddRunsAreCounted) {
    const std::vector<std::uint32_t> cells = Drawn(8, 8, [](int x) { return x / 2; });
    EXPECT_EQ(OddRunShare(cells.data(), 8, 8), 0.0);
    const std::vector<std::uint32_t> stretched = Drawn(8, 8, [](int x) { return x * 3 / 8; });  // runs of 3, 3, 2
    EXPECT_NEAR(OddRunShare(stretched.data(), 8, 8), 2.0 / 3.0, 1e-9);
}

// The zones the build makes, by name. The sanitizer build, at several times
// the cost of a run, plays every tenth: the pictures are the same there.
std::vector<std::string> BuiltZones() {
    std::vector<std::string> zones;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(QUENHOLT_WORLD_DIR))
        if (entry.path().extension() == ".qlz") zones.push_back(entry.path().stem().string());
    std::sort(zones.begin(), zones.end());
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> some;
    for (std::size_t i = 0; i < zones.size(); i += 10) some.push_back(zones[i]);
    zones.swap(some);
#endif
    return zones;
}

class PlayScreenshotTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::filesystem::remove_all(out_);
    }
    void TearDown() override {
        std::filesystem::remove_all(out_);
        PlatformTest::TearDown();
    }

    const std::filesystem::path out_ =
        std::filesystem::temp_directory_path() / ("quenholt_play_cells_" + std::to_string(::getpid()));
};

TEST_F(PlayScreenshotTest, ScreensOfPlayAreWholeCells) {
    const std::vector<std::string> zones = BuiltZones();
    ASSERT_GE(zones.size(), 10u) << "the build's zones in " << QUENHOLT_WORLD_DIR;
    for (const std::string& zone : zones) {
        const std::filesystem::path dir = out_ / zone;
        const std::string cmd = std::string("'") + QUENHOLT_RUNNER + "' --game '" + QUENHOLT_GAME_DIR + "' --zone " + zone +
                                " --fresh-world --frames 31 --shot 30 --out '" + dir.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << zone << ": " << cmd;
            continue;
        }
        const Handle shot = ImageLoad((dir / "frame_00030.png").string());
        if (shot <= 0) {
            ADD_FAILURE() << zone << ": no screenshot";
            continue;
        }
        const double share = OddRunShare(ImagePixels(shot), ImageWidth(shot), ImageHeight(shot), kFirstWholeRow);
        EXPECT_LE(share, kMostOddRuns) << zone << ": " << 100 * share << " % of the colour runs have odd lengths";
        ImageFree(shot);
        std::filesystem::remove_all(dir);  // the run's copy of the game folder
    }
}

}  // namespace
