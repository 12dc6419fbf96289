/*
 * Tests two waterfall sprites, the special spawned as "SWate" and the projectile spawned as
 * "Water", through what they leave in the sprite layer and the collision map. The fixture gives
 * each of the three waterfall pictures a 4x4 image in its own colour and blanks the sprite layer,
 * so one pixel at the spawn point tells which picture the last update drew. The first test
 * compares the pictures each update shows over eleven calls. The second checks that only the
 * special marks wall.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Collide.h"
#include "objects/scenery/Scenery.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "sprites/sprites_fixture.h"

namespace {

// Each waterfall picture in a colour of its own, so the sprite layer tells
// which frame was drawn.
Colour FrameColour(int frame) { return ColorRgb(0, 40 * frame, 200); }

class WaterfallTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        // Pictures 1 to 3 each get a solid colour, so reading any pixel the picture covers names
        // it.
        for (int f = 1; f <= 3; ++f) {
            const Handle im = ImageNew(4, 4);
            Fill(im, FrameColour(f));
            WaterfallImages(f) = im;
        }
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
    }

    static constexpr float kX = 300, kY = 400;

    // The frame each of the first calls shows, read back from the sprite layer.
    template <typename Update>
    static std::vector<int> FramesShown(Update update, int slot, int calls) {
        std::vector<int> shown;
        for (int i = 0; i < calls; ++i) {
            update(slot);
            const Colour c = Pixel(SpriteLayer, static_cast<int>(kX), static_cast<int>(kY));
            // The layer is not cleared between calls, so a call that draws nothing shows the last
            // picture again; 0 means none of the three colours is at the point.
            shown.push_back(c == FrameColour(1) ? 1 : c == FrameColour(2) ? 2 : c == FrameColour(3) ? 3 : 0);
        }
        return shown;
    }
};

// Picture 1 on the first call only, then 2 for three calls, 3 for three, 1 for three, and 2 again
// on the eleventh.
const std::vector<int> kFirstCalls = {1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2};

TEST_F(WaterfallTest, BothShowTheirFirstPictureInTheFirstCallOnlyThenEachForThreeCalls) {
    SpawnSprite("SWate", kX, kY, 0, 0, 0, 0);
    SpawnSprite("Water", kX, kY, 0, 0, 0, 0);
    ASSERT_EQ("SWate", Specials(1).Name.Str());
    ASSERT_EQ("Water", Projectiles(1).Name.Str());
    EXPECT_EQ(kFirstCalls, FramesShown(UpdateWaterfall, 1, static_cast<int>(kFirstCalls.size())));
    // Blanked again so the projectile's reading cannot be the special's leftover picture.
    Fill(SpriteLayer, ColorRgb(0, 0, 0));
    EXPECT_EQ(kFirstCalls, FramesShown(UpdateWater, 1, static_cast<int>(kFirstCalls.size())));
}

TEST_F(WaterfallTest, TheWaterfallStandsLikeAWallTheFlowingWaterStopsNothing) {
    SpawnSprite("SWate", kX, kY, 0, 0, 0, 0);
    SpawnSprite("SWate", kX + 100, kY, 0, 0, 0, 0);
    SpawnSprite("Water", kX + 200, kY, 0, 0, 0, 0);
    UpdateSpecials();
    UpdateProjectiles();
    const int size = Player.SpriteSize;
    for (const int dx : {-size, 0, size}) {
        // The first special is walled along a diagonal one sprite size either side of its point,
        // the second along its row; the third channel is 1 and 2 in the order they were spawned.
        EXPECT_EQ(ColorRgb(Collide::Wall, 0, 1), Collision(static_cast<int>(kX) + dx, static_cast<int>(kY) + dx));
        EXPECT_EQ(ColorRgb(Collide::Wall, 0, 2), Collision(static_cast<int>(kX) + 100 + dx, static_cast<int>(kY)));
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(static_cast<int>(kX) + 200 + dx, static_cast<int>(kY)));
    }
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(static_cast<int>(kX) + size + 1, static_cast<int>(kY)));
    // The projectile still draws its first picture, here one sprite size right of and above its
    // spawn point, though it marks no wall.
    EXPECT_EQ(FrameColour(1), Pixel(SpriteLayer, static_cast<int>(kX) + 200 + size, static_cast<int>(kY) - size));
}

}  // namespace
