// The terrain's walls read from the zone's grid, and a walker that does not
// step into a wall hidden under what was painted over it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Collide.h"
#include "core/Names.h"
#include "core/Terrain.h"
#include "core/Update.h"
#include "sprites/Walls.h"
#include "sprites/Wander.h"
#include "sprites/sprites_fixture.h"

namespace {

constexpr int kTree = 85;  // an overworld tile that paints a wall

class WallsTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        SpawnMatrix = ZoneGrid{};
        CurrentZone.ZoneType = kZoneOverworld;
        CurrentZone.SpriteLimitX = 23;
        CurrentZone.SpriteLimitY = 13;
        Game.TileBase = 80;
        Game.TileWidth = 46;
        Game.TileHeight = 46;
    }
    static void Tree(int col, int row) { SpawnMatrix(col, row) = static_cast<int16>(Game.TileBase + kTree); }
};

// A wall cell's box reaches a pixel before its first column and row, as the
// collision painter lays it; beyond the play field is wall too.
TEST_F(WallsTest, TheGridGivesTheWallBoxesTheTerrainPainterLays) {
    Tree(3, 2);  // x 92..137, y 246..291; its box from 91 and 245
    SpawnMatrix(5, 2) = static_cast<int16>(Game.TileBase + 20);  // ground: open
    const struct {
        float x, y;
        bool blocks;
    } cases[] = {
        {91, 260, true},   {90, 260, false},  {137, 260, true}, {138, 260, false}, {100, 244, false},
        {100, 245, true},  {100, 291, true},  {100, 292, false}, {200, 260, false},  {100.4f, 244.6f, true},
        {-1, 400, true},   {1024, 400, true}, {500, 199, true},  {500, 768, true},
    };
    for (const auto& c : cases) EXPECT_EQ(TerrainBlocks(c.x, c.y), c.blocks) << c.x << ", " << c.y;

    // A full-image room's walls have no cells.
    CurrentZone.ZoneType = kZoneFullImage;
    CurrentZone.SubType = 2;
    SpawnMatrix = ZoneGrid{};
    EXPECT_TRUE(TerrainBlocks(100, 400));
    EXPECT_FALSE(TerrainBlocks(220, 400));
}

// The hero stands over the edge of a tree: his body hides the wall in the
// collision image. A walker rushing at him along it is held out of the tree
// all the same, and one whose body is in it is freed.
TEST_F(WallsTest, AWallUnderTheHeroStillHoldsAWalker) {
    Tree(11, 3);  // its box x 459..505, y 291..337
    Paint(450, 330, 560, 390, ColorRgb(0, 254, 2));  // the hero's body over the tree's lower edge
    Sprite& s = PutSprite(3, "Rundo", 435, 359, 23, kEast);  // its top two rows level with the tree
    s.Speed = 1;
    s.MoveX = 1;
    s.Counter = 0;
    s.MaxCount = 100;
    Player.XPos = 520;
    Player.YPos = 360;
    WanderSprite(4, 3, 50, 30, 1);
    EXPECT_EQ(s.XPos, 435) << "the rush into the tree taken back";
    EXPECT_EQ(s.Counter, s.MaxCount);

    s.XPos = 482;
    s.YPos = 359;  // its top two rows in the tree
    EXPECT_TRUE(InWall(s.XPos, s.YPos, s.Size));
    UnstickSprite(3);
    EXPECT_EQ(s.YPos, 361);
}

// The wall cell of the last column or the last row of a screen (which runs
// past the page's edge) and of a room (at the field's edge) stops a walker
// stepping into it, painted as the terrain painter lays it, or hidden under
// the hero's body or another enemy's.
TEST_F(WallsTest, AWallInTheLastColumnOrRowStopsAWalkerWhateverStandsOverIt) {
    constexpr int kRoomBlock = 1;  // a dungeon tile that paints a wall
    const struct {
        const char* what;
        bool room;
    } zones[] = {{"a screen", false}, {"a room", true}};
    const struct {
        const char* what;
        bool column;
    } edges[] = {{"the last column", true}, {"the last row", false}};
    const struct {
        const char* what;
        Colour colour;  // black: nothing painted over it
    } covers[] = {
        {"nothing over it", ColorRgb(0, 0, 0)},
        {"the hero over it", ColorRgb(Collide::Free, Collide::HeroGreen, kWest)},
        {"another enemy over it", ColorRgb(Collide::Enemy, 1, 7)},
    };
    constexpr int kSlot = 3, kSize = 15, kSpeed = 2;
    for (const auto& zone : zones)
        for (const auto& edge : edges)
            for (const auto& cover : covers) {
                SCOPED_TRACE(std::string(zone.what) + ", " + edge.what + ", " + cover.what);
                if (zone.room) DungeonRoom();
                else Overworld();
                const int col = edge.column ? CurrentZone.SpriteLimitX : CurrentZone.SpriteLimitX / 2;
                const int row = edge.column ? CurrentZone.SpriteLimitY / 2 : CurrentZone.SpriteLimitY;
                SpawnMatrix(col, row) = static_cast<int16>(Game.TileBase + (zone.room ? kRoomBlock : kTree));
                DrawTileCollision();
                const TerrainBox wall = TerrainCellBox(col, row);
                if (cover.colour != ColorRgb(0, 0, 0)) Paint(wall.x1, wall.y1, wall.x2, wall.y2, cover.colour);
                Player.XPos = static_cast<float>(wall.x1 + wall.x2) / 2;
                Player.YPos = static_cast<float>(wall.y1 + wall.y2) / 2;

                // Level with the wall's middle, its leading edge a pixel short
                // of the wall: a step takes it two pixels in.
                const float middleX = std::floor(Player.XPos), middleY = std::floor(Player.YPos);
                Sprite& s = edge.column ? PutSprite(kSlot, "Rundo", wall.x1 - 1 - kSize, middleY, kSize, kEast)
                                        : PutSprite(kSlot, "Rundo", middleX, wall.y1 - 1 - kSize, kSize, kSouth);
                (edge.column ? s.MoveX : s.MoveY) = kSpeed;
                s.Speed = kSpeed;
                s.Counter = 0;
                s.MaxCount = 100;
                WanderSprite(4, kSlot, 50, 30, 0);
                if (edge.column) EXPECT_LT(s.XPos + kSize, wall.x1) << "stepped into the wall";
                else EXPECT_LT(s.YPos + kSize, wall.y1) << "stepped into the wall";
                EXPECT_EQ(s.Counter, s.MaxCount) << "the walk ends at the wall";
            }
}

}  // namespace
