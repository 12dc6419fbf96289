/*
 * Checks the flute and the lake it dries. UseFlute acts on Veska sprites and starts the lake
 * pieces fading; MakeLake builds a three-piece lake in row 5 as specials in slots 10 to 12 and
 * writes their tile codes into the spawn grid, and Frame updates every active lake piece once. The
 * tests follow the pieces through their stages, check the tile codes written into the live grid
 * and the zone file, the stairs in the collision image and the colour of the fade part way
 * through.
 */
#include <gtest/gtest.h>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"

namespace {

class FluteItemTest : public ItemsTest {
protected:
    // A lake of three pieces in row 5 (pieces 4, X and 6) as the fixed-object
    // spawner places them; the grid holds their codes.
    static void MakeLake() {
        const int base = Game.TileBase;
        const struct {
            int column;
            const char* code;
            int offset;
            int frame;
        } pieces[] = {{4, "DLak4", 100, 4}, {5, "DLakX", 106, 5}, {6, "DLak6", 102, 6}};
        // The pieces take slots 10, 11 and 12 for columns 4, 5 and 6; the tests check the middle,
        // stairs piece through slot 11.
        int slot = 10;
        for (const auto& p : pieces) {
            SpawnMatrix(p.column, 5) = static_cast<int16>(base + p.offset);
            Special& s = PutSpecial(slot++, p.code, p.column, 5, base + p.offset);
            s.HalfWidth = 23;
            s.HalfHeight = 23;
            s.Frame = static_cast<int16>(p.frame);
        }
    }
    static void Frame() {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name.View().starts_with("DLak")) UpdateLake(i);
    }
};

// Only the first Veska found, in slot 3, is raised from Stage 1 to 2; set to Stage 3, it still
// stops the second use from reaching slot 5.
TEST_F(FluteItemTest, TheFluteShrinksTheFirstUrchinInItsFirstStage) {
    PutSprite(3, "Veska", 300, 300).Stage = 1;
    PutSprite(5, "Veska", 300, 300).Stage = 1;
    UseFlute();
    EXPECT_TRUE(Played(items::kFlute));
    EXPECT_EQ(1, Player.FluteUsed);
    EXPECT_EQ(2, Sprites(3).Stage);
    EXPECT_EQ(1, Sprites(5).Stage);
    Sprites(3).Stage = 3;
    UseFlute();
    EXPECT_EQ(3, Sprites(3).Stage);  // the search stops at it whatever its stage
    EXPECT_EQ(1, Sprites(5).Stage);
}

TEST_F(FluteItemTest, TheLakeDriesOverTwoHundredFiftyFiveFramesAndShowsTheStairs) {
    MakeLake();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(0, Specials(11).Stage);  // no flute, no change
    UseFlute();
    Frame();  // every piece starts fading
    for (int i = 10; i <= 12; ++i) EXPECT_EQ(1, Specials(i).Stage);
    // One frame after the flute plus 254 more leave the counter at 254 and the pieces still in
    // Stage 1; the next frame moves them to Stage 2.
    for (int i = 0; i < 254; ++i) Frame();
    EXPECT_EQ(1, Specials(11).Stage);
    EXPECT_EQ(254, Specials(11).Counter);
    Frame();
    EXPECT_EQ(2, Specials(11).Stage);
    Frame();  // the hiding piece rewrites the zone; the others are done
    const int base = Game.TileBase;
    // Once dried, the three tile codes become base + 25, base + 107 and base + 27, the middle
    // piece turns into the DLake stairs at Stage 4, and the two others go from Stage 3 to inactive
    // next frame.
    EXPECT_EQ(base + 25, SpawnMatrix(4, 5));
    EXPECT_EQ(base + 107, SpawnMatrix(5, 5));
    EXPECT_EQ(base + 27, SpawnMatrix(6, 5));
    EXPECT_EQ("DLake", Specials(11).Name.Str());
    EXPECT_EQ(4, Specials(11).Stage);
    EXPECT_TRUE(Played(items::kSecret));
    EXPECT_EQ(3, Specials(10).Stage);
    Frame();
    EXPECT_EQ(0, Specials(10).Active);
    EXPECT_EQ(0, Specials(12).Active);
    EXPECT_EQ(ColorRgb(10, 0, 7), CollisionAt(CellX(5) + 23, CellY(5) - 23));
    const ZoneGrid onFile = GridOnFile();
    EXPECT_EQ(base + 107, onFile(5, 5));
    EXPECT_EQ(base + 25, onFile(4, 5));
}

TEST_F(FluteItemTest, TheFadeBlendsTheDryGroundInStepByStep) {
    // Tile 25 is made plain orange so the fade's colour can be read; 128 frames in, alpha 128 over
    // black gives red about 200 × 128 / 255, near 100.
    OverworldTiles(25) = Solid(ColorRgb(200, 100, 0));
    MakeLake();
    UseFlute();
    Frame();
    for (int i = 0; i < 127; ++i) Frame();  // up to alpha 127
    ImageSetDest(SpriteLayer);
    ImageClear();
    Frame();  // alpha 128 over black
    const Colour c = Pixel(SpriteLayer, static_cast<int>(CellX(4)), static_cast<int>(CellY(5)));
    EXPECT_NEAR(100, ColorRed(c), 2);
}

TEST_F(FluteItemTest, AStairsPieceShowsItsStairsFromTheFirstFrame) {
    // A DLakS piece already on the stairs code reaches Stage 4 on its first update and paints the
    // stairs collision on its second.
    Special& stairs = PutSpecial(9, "DLakS", 7, 7, Game.TileBase + 107);
    stairs.HalfWidth = 23;
    stairs.HalfHeight = 23;
    UpdateLake(9);
    EXPECT_EQ(4, stairs.Stage);
    UpdateLake(9);
    EXPECT_EQ(ColorRgb(10, 0, 7), CollisionAt(stairs.XPos, stairs.YPos));
}

}  // namespace
