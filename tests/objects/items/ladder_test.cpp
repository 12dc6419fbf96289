#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Terrain.h"
#include "core/Update.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

class LadderItemTest : public ItemsTest {
protected:
    // The hero walks into the water tile of cell (5, 4) of a dungeon room and lays the ladder there.
    static int LayLadder() {
        DungeonRoom();
        Player.HaveLadder = 1;
        Player.LadderPlaced = 1;
        SpawnSprite("Ladde", CellX(5), CellY(4), 0, 0, 0, 0);
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "Ladde") return i;
        return 0;
    }
};

TEST_F(LadderItemTest, TheLadderBridgesOneWaterTile) {
    const int slot = LayLadder();
    ASSERT_NE(0, slot);
    const Special& ladder = Specials(slot);
    EXPECT_EQ(31, ladder.HalfWidth);
    EXPECT_EQ(25, ladder.HalfHeight);
    Fill(CollisionImage, ColorRgb(130, 0, 20));  // water everywhere
    Player.XPos = ladder.XPos;
    Player.YPos = ladder.YPos;
    UpdateLadder(slot);
    const float x = ladder.XPos, y = ladder.YPos;
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(x - 31 - 4, y - 25 - 1));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(x + 31 + 3, y + 25 + 1));
    EXPECT_EQ(ColorRgb(130, 0, 20), CollisionAt(x - 31 - 5, y));
    EXPECT_EQ(ColorRgb(130, 0, 20), CollisionAt(x + 31 + 4, y));
    EXPECT_EQ(items::PictureColour(), Pixel(SpriteLayer, static_cast<int>(x), static_cast<int>(y)));
}

TEST_F(LadderItemTest, ItIsTakenUpOneStepBeyondItsKeepZone) {
    struct Case {
        float dx, dy;
        bool kept;
    };
    const Case cases[] = {
        {31 + 30, 0, true}, {31 + 30.5f, 0, false}, {-(31 + 30), 0, true}, {-(31 + 31), 0, false},
        {0, 25 + 20, true}, {0, 25 + 21, false},    {0, -(25 + 20), true}, {0, -(25 + 20.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        for (int i = 1; i <= kSlots; ++i) Specials(i) = Special{};
        const int slot = LayLadder();
        Player.XPos = Specials(slot).XPos + c.dx;
        Player.YPos = Specials(slot).YPos + c.dy;
        UpdateLadder(slot);
        EXPECT_EQ(c.kept ? 1 : 0, Specials(slot).Active);
        EXPECT_EQ(c.kept ? 1 : 0, Player.LadderPlaced);
    }
}

TEST_F(LadderItemTest, LeavingTheZoneWithTheLadderLaidLetsItBeLaidAgain) {
    const int slot = LayLadder();
    ReleaseItemLocks();
    EXPECT_EQ(1, Player.LadderPlaced);  // it still lies here
    ClearAllObjects();
    ASSERT_EQ(0, Specials(slot).Active);
    ReleaseItemLocks();
    EXPECT_EQ(0, Player.LadderPlaced);
}

TEST_F(LadderItemTest, TheRaftDockPaintsTheHerosSize) {
    Special& dock = PutSpecial(12, "RTrig", 5, 5);
    UpdateRaftTrigger(12);
    EXPECT_EQ(ColorRgb(100, 0, 12), CollisionAt(dock.XPos - 23, dock.YPos + 23));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(dock.XPos - 24, dock.YPos));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(dock.XPos, dock.YPos + 24));
}

// ---------------------------------------------------------------- walking into water

// The hero carries the ladder into water of a dungeon room, played by whole
// passes of the update. Whatever pixel of his cell he walks in at, from any
// side, he can always walk back out onto the floor he came from, and a
// crossing one cell long is crossed.
enum class Water { OneCell, TwoByTwo, Channel };

struct Cell {
    int col, row;
};

class LadderWalkTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        DungeonRoom();
    }

    // The water's cells: the pools lie at (6, 4); a channel runs across the
    // hero's way, along column 6 or row 4.
    static std::vector<Cell> Cells(Water water, int dir) {
        switch (water) {
            case Water::OneCell: return {{6, 4}};
            case Water::TwoByTwo: return {{6, 4}, {7, 4}, {6, 5}, {7, 5}};
            case Water::Channel: break;
        }
        std::vector<Cell> cells;
        const bool eastWest = dir == kEast || dir == kWest;
        for (int i = 1; i <= (eastWest ? 7 : 12); ++i) cells.push_back(eastWest ? Cell{6, i} : Cell{i, 4});
        return cells;
    }
    static void Flood(const std::vector<Cell>& cells) {
        SpawnMatrix.Fill(0);
        for (const Cell& c : cells) SpawnMatrix(c.col, c.row) = 80 + 4;
    }
    // The first water cell he meets walking `dir` through (6, 4).
    static Cell Entry(Water water, int dir) {
        if (water != Water::TwoByTwo) return {6, 4};
        return dir == kWest ? Cell{7, 4} : dir == kNorth ? Cell{6, 5} : Cell{6, 4};
    }

    struct Way {
        float dx, dy;
        const char* action;
    };
    static Way WayOf(int dir) {
        switch (dir) {
            case kNorth: return {0, -1, "North"};
            case kEast: return {1, 0, "East"};
            case kSouth: return {0, 1, "South"};
            default: return {-1, 0, "West"};
        }
    }
    static int Back(int dir) { return (dir + 1) % 4 + 1; }

    static void Walk(int dir, int passes) {
        for (int i = 0; i < passes; ++i) {
            HandleAction(WayOf(dir).action);
            UpdateFrame();
        }
    }

    // How far the hero's centre is beyond a point along his way.
    static float Beyond(int dir, float x, float y) {
        const Way w = WayOf(dir);
        return (Player.XPos - x) * w.dx + (Player.YPos - y) * w.dy;
    }

    // A fresh hero two cells before the entry cell, `phase` pixels further
    // back and `offset` pixels across his way from the cell's centre line.
    static void Start(int dir, Cell entry, float offset, float phase) {
        Specials.Fill(Special{});
        Player.LadderPlaced = 0;
        Player.HaveLadder = 1;
        Player.Direction = static_cast<int16>(dir);
        Player.Frame = 1;
        const Way w = WayOf(dir);
        const float back = 2 * (w.dx != 0 ? Game.TileWidth : Game.TileHeight) + phase;
        Player.XPos = CellX(entry.col) - w.dx * back + (w.dx == 0 ? offset : 0);
        Player.YPos = CellY(entry.row) - w.dy * back + (w.dy == 0 ? offset : 0);
    }
};

TEST_F(LadderWalkTest, FromEverySideAndEveryOffsetHeWalksBackOutAndCrossesOneCell) {
    struct Case {
        const char* what;
        Water water;
        bool crossed;  // a crossing one cell long lies on his way at every offset
    };
    const Case cases[] = {
        {"a pool of one cell", Water::OneCell, true},
        {"a pool two by two", Water::TwoByTwo, false},
        {"a channel one cell wide", Water::Channel, true},
    };
    const float s = Player.SpriteSize;
    for (const Case& c : cases) {
        for (int dir = kNorth; dir <= kWest; ++dir) {
            Flood(Cells(c.water, dir));
            const Cell entry = Entry(c.water, dir);
            const bool eastWest = dir == kEast || dir == kWest;
            const float across = eastWest ? Game.TileHeight : Game.TileWidth;
            const float along = eastWest ? Game.TileWidth : Game.TileHeight;
            const TerrainBox box = TerrainCellBox(entry.col, entry.row);
            const float farEdge = dir == kEast ? box.x2 : dir == kWest ? -box.x1 : dir == kSouth ? box.y2 : -box.y1;
            // Every pixel of his cell across his way, each met at one of the
            // four pixel phases of his 4-pixel step.
            for (int offset = -static_cast<int>(across / 2); offset < across / 2; ++offset) {
                const float phase = static_cast<float>((offset % 4 + 4) % 4);
                SCOPED_TRACE(std::string(c.what) + ", walking " + WayOf(dir).action + ", offset " +
                             std::to_string(offset) + ", phase " + std::to_string(phase));
                // Onto the ladder's middle, or as far as it goes, and back.
                for (const int extra : {0, 8}) {
                    Start(dir, entry, static_cast<float>(offset), phase);
                    const float x0 = Player.XPos, y0 = Player.YPos;
                    const int in = static_cast<int>(std::ceil((2 * along + phase) / 4)) + extra;
                    Walk(dir, in);
                    ASSERT_EQ(1, Player.LadderPlaced) << "no ladder laid after " << in << " passes";
                    Walk(Back(dir), in + 12);
                    ASSERT_LE(Beyond(dir, x0, y0), 0) << "held on the ladder at " << Player.XPos << ","
                                                      << Player.YPos << " after " << in << " passes in";
                    EXPECT_EQ(0, Player.LadderPlaced) << "the ladder is taken up behind him";
                }
                // Straight on.
                Start(dir, entry, static_cast<float>(offset), phase);
                Walk(dir, static_cast<int>(std::ceil((3 * along + s + phase) / 4)) + 4);
                const float trailing = Beyond(dir, 0, 0) - s;
                EXPECT_EQ(c.crossed, trailing > farEdge)
                    << "at " << Player.XPos << "," << Player.YPos << ", the water ends at " << std::abs(farEdge);
            }
        }
    }
}

}  // namespace
