// The play field's pictures share one pixel size: every built image of the
// sources below is made of whole 2 x 2 blocks, the size of a tile's cell.
// A picture stretched by nearest pixel (a 16-cell sprite to 47 pixels) has
// 2- and 3-pixel blocks and fails. The blocks may start one pixel in on the
// left or top: a 47-pixel picture mirrored from a 48-pixel grid cut at the
// right begins with the cut column, and a door begins half a cell into the
// room's wall that it covers.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

const std::string kGameDir = QUENHOLT_GAME_DIR;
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

}  // namespace
