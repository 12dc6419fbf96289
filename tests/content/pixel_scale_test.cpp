// The built pictures of the play field and the panel, decoded as the game
// loads them: each is made of 2 x 2 blocks of one colour, the tiles' pixel,
// so that a picture authored on a grid of another size (which the content tool
// scales by nearest pixel into uneven 2- and 3-pixel blocks) is caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

const std::string kGameDir = QUENHOLT_GAME_DIR;

struct Group {
    const char* what;
    std::vector<std::string> names;
};

std::vector<std::string> Numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(stem + std::to_string(i));
    return v;
}

std::vector<Group> Groups() {
    return {
        {"panel hearts", {"Heart", "Heart2", "Heart3", "Heart4"}},
        {"drops",
         {"HeartDrop", "BigHeart", "Zirel", "Clock", "Bomb", "LaidBomb", "SilverArrow", "Fairy1", "Fairy2"}},
        {"upgrades and panel items",
         {"Candle", "Potion", "Ring", "Key", "MasterKey", "Bow", "Flute", "Book", "Food", "Ladder2", "Cursor",
          "Raft1", "Raft2", "Raft3", "Raft4", "Halvorin", "Halvorin2", "Halvorin3"}},
        {"relic pieces of the panel", Numbered("UIHal", 1, 4)},
        {"shop offers",
         {"ShopBomb", "ShopShield", "ShopCandle", "ShopKey", "ShopRing", "ShopPotion", "ShopFood"}},
        {"brown trees", Numbered("BTree", 1, 5)},
        {"dungeon tiles", {"Block1", "Garg1", "Garg2", "DWater", "DDirt", "DStairs", "FloorSwitch", "DSand"}},
        {"the merchant", {"Guy"}},
    };
}

class PixelScaleTest : public PlatformTest {};

TEST_F(PixelScaleTest, PicturesAreMadeOfTwoByTwoBlocks) {
    for (const Group& group : Groups())
        for (const std::string& name : group.names) {
            SCOPED_TRACE(std::string(group.what) + ": " + name);
            const Handle image = ImageLoad(kGameDir + "/Images/" + name + ".png");
            ASSERT_GT(image, 0) << "does not decode";
            const int w = ImageWidth(image), h = ImageHeight(image);
            const std::uint32_t* px = ImagePixels(image);
            auto at = [&](int x, int y) { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
            // A picture mirrored across an odd size has its blocks one pixel
            // over, so either alignment may hold; whole blocks only.
            int fewest = -1, firstX = -1, firstY = -1;
            for (int oy = 0; oy <= 1; ++oy)
                for (int ox = 0; ox <= 1; ++ox) {
                    int broken = 0, bx = -1, by = -1;
                    for (int y = oy; y + 1 < h; y += 2)
                        for (int x = ox; x + 1 < w; x += 2) {
                            const std::uint32_t c = at(x, y);
                            if (at(x + 1, y) == c && at(x, y + 1) == c && at(x + 1, y + 1) == c) continue;
                            if (broken++ == 0) bx = x, by = y;
                        }
                    if (fewest < 0 || broken < fewest) fewest = broken, firstX = bx, firstY = by;
                }
            EXPECT_EQ(0, fewest) << "blocks of mixed colours, the first at (" << firstX << ", " << firstY << ")";
            ImageFree(image);
        }
}

}  // namespace
