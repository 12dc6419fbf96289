/*
 * Checks the pickup drops. Drop puts a sprite down at (400, 400) with a starting picture frame and
 * delay, and Frames runs a drop's update function a given number of times, recording the frame
 * after each call. The tests cover the picture changes of the coins and the fairy, the pickup box
 * each drop paints into the collision image, the fairy's end of life, and what collecting a clock
 * does to the sprites around it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Loot.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class ItemDropsTest : public ItemsTest {
protected:
    static Sprite& Drop(int slot, const char* name, int size, int frame, int maxDelay) {
        Sprite& s = PutSprite(slot, name, 400, 400, size);
        s.Frame = static_cast<int16>(frame);
        s.MaxDelay = static_cast<int16>(maxDelay);
        return s;
    }
    static std::vector<int> Frames(void (*update)(int), int slot, int count) {
        std::vector<int> frames;
        for (int i = 0; i < count; ++i) {
            update(slot);
            frames.push_back(Sprites(slot).Frame);
        }
        return frames;
    }
};

TEST_F(ItemDropsTest, TheCoinAlternatesItsPicturesTheFiveCoinKeepsItsOwn) {
    Drop(2, "Zirel", 8, 1, 12);
    Drop(3, "5Zire", 8, 2, 12);
    // With a MaxDelay of 12 the coin's picture changes on every 12th update, at indexes 11 and 23;
    // the five-coin stays on its picture 2 throughout.
    const std::vector<int> coin = Frames(UpdateZirel, 2, 36);
    EXPECT_EQ(1, coin[10]);
    EXPECT_EQ(2, coin[11]);  // the 12th frame turns the picture
    EXPECT_EQ(2, coin[22]);
    EXPECT_EQ(1, coin[23]);
    for (int f : Frames(UpdateZirel, 3, 36)) EXPECT_EQ(2, f);
}

TEST_F(ItemDropsTest, EachDropPaintsItsPickupBox) {
    struct Case {
        const char* name;
        void (*update)(int);
        int size;
        int boxW, boxH;  // half extents of the box in pixels
        int green;
    };
    // The box half extents grow with size: the coin's 16 by 24 is twice and three times its size
    // of 8, the heart's 20 twice its 10, the fairy's 21 by 28 one and a half and twice its 14.
    const Case cases[] = {
        {"Heart", UpdateHeart, 10, 20, 20, 20},
        {"Zirel", UpdateZirel, 8, 16, 24, 20},
        {"Clock", UpdateClock, 19, 19, 19, 20},
        {"P-Bmb", UpdateBombDrop, 23, 23, 23, 0},
        {"Fairy", UpdateFairy, 14, 21, 28, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Sprite& d = Drop(4, c.name, c.size, 1, 12);
        d.MaxCount = 1000;  // the fairy stays where it is
        c.update(4);
        const int x = static_cast<int>(d.XPos), y = static_cast<int>(d.YPos);
        // The box's top right corner carries the drop's colour, and the pixels one beyond the
        // right and top edges stay black, which pins both half extents exactly.
        EXPECT_EQ(ColorRgb(50, c.green, 4), Collision(x + c.boxW, y - c.boxH));
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x + c.boxW + 1, y));
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x, y - c.boxH - 1));
    }
}

TEST_F(ItemDropsTest, TheFairyFluttersAndVanishesInItsThousandthFrame) {
    Sprite& fairy = Drop(5, "Fairy", 14, 1, 3);
    fairy.Hostile = 1;
    fairy.Flying = 1;
    fairy.Speed = 3;
    fairy.WalkRange = 50;
    fairy.WalkBase = 30;
    fairy.MaxCount = 40;
    fairy.Direction = 2;
    fairy.MoveX = 3;
    // With MaxDelay 3 the picture first changes on the third update and then every three: 1, 1,
    // then three of 2, then three of 1.
    const std::vector<int> frames = Frames(UpdateFairy, 5, 12);
    EXPECT_TRUE(Played(items::kItem));
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 1}), frames);
    // 12 updates plus 987 more make 999, after which it is still active; the 1000th update removes
    // it.
    for (int i = 12; i < 999; ++i) UpdateFairy(5);
    EXPECT_EQ(1, Sprites(5).Active);
    UpdateFairy(5);
    EXPECT_EQ(0, Sprites(5).Active);
}

// Taking the clock stuns the hostile Rope with -1, leaves the non-hostile Heart alone, removes the
// Quor and sets the hero's time freeze.
TEST_F(ItemDropsTest, TheClockStunsEveryHostileSpriteAndTakesTheRiverMonster) {
    PutSprite(1, "Rope ", 100, 300).Hostile = 1;
    PutSprite(2, "Heart", 100, 300);
    PutSprite(3, "Quor ", 100, 300).Hostile = 1;
    PutSprite(4, "Clock", 500, 500, 19);
    CollectPickup(4);
    EXPECT_EQ(-1, Sprites(1).Stunned);
    EXPECT_EQ(0, Sprites(2).Stunned);
    EXPECT_EQ(0, Sprites(3).Active);
    EXPECT_EQ(1, Player.TimeFreeze);
    EXPECT_TRUE(Played(items::kItem));
}

}  // namespace
