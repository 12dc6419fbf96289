/*
 * Tests DrawZone, which paints the current or next zone's background, tiles and doors onto a floor
 * layer and a top layer. Most cases give every picture one solid colour that encodes its kind,
 * direction, tile and palette, so a single sampled pixel tells which picture was drawn there and
 * whether it landed on the right layer. DrawTest supplies fresh 1024 x 768 layers and a living
 * hero, DungeonDrawTest fills all ten dungeon palettes, and RealDrawTest loads the game's own
 * pictures and saves the stacked frame as a PNG in a scratch folder. The third argument of
 * DrawZone picks the next zone, and the fourth turns on push blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/scratch_dir.h"
#include "world/Draw.h"
#include "world/world_fixture.h"

namespace {

// Colours are 32-bit with alpha in the top byte, so all three are opaque. WaterBlue is the tile
// colour that DrawZone turns see-through on the overworld.
constexpr Colour Magenta = 0xFFFF00FF, Cyan = 0xFF00FFFF, WaterBlue = 0xFF001AFF;

// 0 means fully transparent and 255 fully opaque.
int Alpha(Colour c) { return static_cast<int>(c >> 24); }

class DrawTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MapLayer = ImageNew(1024, 768);
        TopLayer = ImageNew(1024, 768);
        // Health above 0 keeps the normal palettes; the tests that set it to 0 or below expect the
        // red overworld or dungeon palette 10.
        Player.Health = 6;
    }

    // Cells are numbered from 1 as they are used here. A value of 80 + n names tile n, while some
    // smaller values, such as 32 and 71, draw waterfall pictures.
    static void Cell(int x, int y, int value) { SpawnMatrix(x, y) = static_cast<int16>(value); }

    // The centre pixel of a cell of the current play field.
    static Colour CellCentre(Handle layer, int x, int y) {
        // Cell x spans from FieldLeft + TileWidth * (x - 1) to FieldLeft + TileWidth * x, so x -
        // 0.5 is its middle; the casts truncate to a whole pixel.
        return At(layer, static_cast<int>(Game.FieldLeft + Game.TileWidth * (static_cast<float>(x) - 0.5f)),
                  static_cast<int>(Game.FieldTop + Game.TileHeight * (static_cast<float>(y) - 0.5f)));
    }
    // Checks every pixel, not a sample, so a stray draw anywhere on the layer fails the test.
    static bool AllTransparent(Handle layer) {
        const std::vector<Colour> px = Pixels(layer);
        return std::all_of(px.begin(), px.end(), [](Colour c) { return Alpha(c) == 0; });
    }
};

// ---- overworld and the other wide zones

TEST_F(DrawTest, OverworldCellsCoverOnePixelMoreThanATileAndTheLaterOneWins) {
    OverworldView();
    // Subtype 3 is the water overworld, whose background is clear, so only the two cells show.
    SetZone(CurrentZone, 1, 3);
    OverworldTiles(21) = Solid(Magenta);
    OverworldTiles(22) = Solid(Cyan);
    Cell(2, 1, 80 + 21);  // x 45..91, y 199..245
    Cell(3, 1, 80 + 22);  // x 91..137

    DrawZone(MapLayer, TopLayer, 0, 0);

    // Cell 2 runs over columns 45 to 91, which is 47 pixels, one more than the 46-pixel step to
    // cell 3. Column 91 is shared, and cell 3, drawn after, takes it.
    EXPECT_EQ(At(MapLayer, 45, 222), Magenta);
    EXPECT_EQ(At(MapLayer, 90, 199), Magenta);
    EXPECT_EQ(At(MapLayer, 91, 245), Cyan) << "the shared column belongs to the later cell";
    EXPECT_EQ(At(MapLayer, 137, 222), Cyan);
    EXPECT_EQ(Alpha(At(MapLayer, 44, 222)), 0) << "the water background is see-through";
    EXPECT_EQ(Alpha(At(MapLayer, 138, 222)), 0);
    EXPECT_EQ(Alpha(At(MapLayer, 60, 246)), 0);
    EXPECT_TRUE(AllTransparent(TopLayer));
    // The test requires DrawZone to leave the drawing destination on the floor layer.
    EXPECT_EQ(ImageGetDest(), MapLayer);
}

TEST_F(DrawTest, BackgroundFollowsZoneTypeSubtypeAndHealth) {
    OverworldView();
    OverworldTiles(19) = Solid(0xFFAA7755);
    RoomImages(1) = Solid(0xFF334455);
    RoomImages(2) = Solid(0xFF556677);
    struct Case {
        int type, subType;
        float health;
        Colour expected;  // at (500, 500); 0 for fully transparent
    };
    // Health only matters for type 1 subtype 1, where 0 or below turns the dirt red. Stone stays
    // grey, and water and subtype 9 are clear. Types 3 and 4 are near-black, type 5 draws the room
    // picture numbered by its subtype, and types 6, 0 and negative draw no background.
    const Case cases[] = {
        {1, 1, 6, 0xFFAA7755},   // dirt stretched over the field
        {1, 1, 0, 0xFFFF0000},   // a dead hero's overworld is red
        {1, 1, -1, 0xFFFF0000},
        {1, 2, 6, 0xFF7A7A7A},   // grey stone
        {1, 2, 0, 0xFF7A7A7A},
        {1, 3, 6, 0},            // water shows through
        {1, 9, 0, 0},
        {3, 1, 6, 0xFF010101},   // near-black, opaque
        {4, 7, 0, 0xFF010101},
        {5, 1, 6, 0xFF334455},   // whole-room pictures
        {5, 2, 6, 0xFF556677},
        {6, 1, 6, 0},
        {0, 1, 6, 0},            // no zone: nothing at all
        {-3, 1, 6, 0},
    };
    // The layers are not reset between cases, so each clear expectation also checks that DrawZone
    // wipes what the previous case drew.
    for (const Case& c : cases) {
        SetZone(CurrentZone, c.type, c.subType);
        Player.Health = c.health;
        DrawZone(MapLayer, TopLayer, 0, 0);
        const Colour got = At(MapLayer, 500, 500);
        if (c.expected == 0)
            EXPECT_EQ(Alpha(got), 0) << "type " << c.type << " subtype " << c.subType;
        else
            EXPECT_EQ(got, c.expected) << "type " << c.type << " subtype " << c.subType << " health " << c.health;
        // (500, 199) stays clear even for the opaque backgrounds.
        EXPECT_EQ(Alpha(At(MapLayer, 500, 199)), 0) << "the status bar band stays clear";
        EXPECT_TRUE(AllTransparent(TopLayer)) << "type " << c.type;
    }
    // A zone of type 0 leaves the whole floor layer clear, not just the sampled pixel.
    SetZone(CurrentZone, 0, 1);
    DrawZone(MapLayer, TopLayer, 0, 0);
    EXPECT_TRUE(AllTransparent(MapLayer));
}

TEST_F(DrawTest, LakeWaterfallAndWaterBlueCells) {
    OverworldView();
    SetZone(CurrentZone, 1, 2);
    // Each shore tile 52..60 gets its own number as its red channel, so a cell's colour names the
    // tile drawn there.
    for (int shore = 52; shore <= 60; ++shore) OverworldTiles(shore) = Solid(Opaque(shore, 0, 0));
    OverworldTiles(21) = Solid(WaterBlue);
    WaterfallImages(1) = Solid(Cyan);
    struct Case {
        int value;
        Colour expected;  // 0: the grey background shows
    };
    // Tile values 97 to 105 draw shore tiles 52 to 60 (97 → 52, 101 → 56), 106 also draws 56, and
    // 107 draws nothing. The raw values 32 and 71 draw waterfall picture 1, while 33, 1 and 80
    // draw nothing and leave the grey showing.
    const Case cases[] = {
        {80 + 97, Opaque(52, 0, 0)},  {80 + 101, Opaque(56, 0, 0)}, {80 + 105, Opaque(60, 0, 0)},
        {80 + 106, Opaque(56, 0, 0)}, {80 + 107, 0},                {32, Cyan},
        {71, Cyan},                   {33, 0},                      {1, 0},
        {80, 0},
    };
    // The cases fill row 2 from column 1; x ends on the next free column, which gets the
    // water-blue tile.
    int x = 1;
    for (const Case& c : cases) Cell(x++, 2, c.value);
    Cell(x, 2, 80 + 21);

    DrawZone(MapLayer, TopLayer, 0, 0);

    x = 1;
    for (const Case& c : cases)
        EXPECT_EQ(CellCentre(MapLayer, x++, 2), c.expected != 0 ? c.expected : 0xFF7A7A7A) << "cell value " << c.value;
    EXPECT_EQ(Alpha(CellCentre(MapLayer, x, 2)), 0) << "water-blue tile pixels turn see-through";
    // After drawing, SubData holds just the "Drawing Tile#: " prefix.
    EXPECT_EQ(Game.SubData.Str(), "Drawing Tile#: ");
}

TEST_F(DrawTest, AnOverworldCellBeyondTheTileSetIsAnError) {
    OverworldView();
    SetZone(CurrentZone, 1, 2);
    Cell(5, 5, 80 + 108);
    // Tile 108 lies past the overworld tile set. DrawZone raises code 9, and SubData shows the
    // same prefix as after a normal draw.
    EXPECT_EQ(RaisedCode([] { DrawZone(MapLayer, TopLayer, 0, 0); }), 9u);
    EXPECT_EQ(Game.SubData.Str(), "Drawing Tile#: ");
}

TEST_F(DrawTest, OnlyExactlyOneDrawsTheNextZone) {
    OverworldView();
    SetZone(CurrentZone, 1, 2);  // grey
    SetZone(NextZone, 3, 1);     // near-black
    OverworldTiles(21) = Solid(Magenta);
    NextMatrix(4, 4) = 80 + 21;
    // Only a third argument of exactly 1 draws NextZone and NextMatrix. The values 0, 2, 0.5 and
    // -1 all draw the current grey zone without the magenta cell.
    for (float useNext : {0.0f, 2.0f, 0.5f, -1.0f}) {
        DrawZone(MapLayer, TopLayer, useNext, 0);
        EXPECT_EQ(At(MapLayer, 500, 500), 0xFF7A7A7Au) << useNext;
        EXPECT_EQ(CellCentre(MapLayer, 4, 4), 0xFF7A7A7Au) << useNext;
    }
    DrawZone(MapLayer, TopLayer, 1, 0);
    EXPECT_EQ(At(MapLayer, 500, 500), 0xFF010101u);
    EXPECT_EQ(CellCentre(MapLayer, 4, 4), Magenta);
}

// ---- dungeon rooms

class DungeonDrawTest : public DrawTest {
protected:
    // Each colour encodes its source: the palette p sits in a channel, and for doors the kind is
    // in red and ten times the direction in green, so a sampled pixel names its picture.
    static Colour FloorBack(int p) { return Opaque(10, 10, 10 + p); }
    static Colour TopBack(int p) { return Opaque(20, 20, 20 + p); }
    static Colour Door(int kind, int dir, int p) { return Opaque(100 + kind, 10 * dir, 100 + p); }
    static Colour TileColour(int tile, int p) { return Opaque(200, tile, p); }

    void SetUp() override {
        DrawTest::SetUp();
        DungeonView();
        // All ten palettes exist here, palette 10 being the one a dead hero sees.
        for (int p = 1; p <= 10; ++p) {
            DungeonBackImages(1, p) = Solid(FloorBack(p));
            // The top background is clear except over the walls: here a band along the top.
            DungeonBackImages(2, p) = ImageNew(16, 16);
            // Only the first 16 pixels, the picture's top row, get the colour. The rest stays as
            // ImageNew left it, which the tests expect to be clear.
            std::fill(ImagePixels(DungeonBackImages(2, p)), ImagePixels(DungeonBackImages(2, p)) + 16, TopBack(p));
            for (int kind = 1; kind <= 6; ++kind)
                for (int dir = 1; dir <= 4; ++dir) DoorImages(kind, dir, p) = Solid(Door(kind, dir, p));
            for (int tile = 1; tile <= 16; ++tile) DungeonTiles(tile, p) = Solid(TileColour(tile, p));
        }
        // Type 2 is a dungeon room, and subtype 3 is its palette, the p = 3 that the door and tile
        // checks use.
        SetZone(CurrentZone, 2, 3);
    }
};

TEST_F(DungeonDrawTest, DoorStatesOnTheFloorAndTopLayers) {
    struct Case {
        int state, editor, lockdown;
        int floorKind, topKind;  // door kind seen inside the door's rectangle; 0 the background
        Colour outline;          // on the rectangle's edge, floor layer; 0 none
    };
    const Colour red = 0xFFFF0000, green = 0xFF00FF00;
    // States as the table reads them: 1 is open (floor kind 1, top kind 6) and 2 is locked. 3 is a
    // shutter, closed (kind 3) under lockdown 1 or in the editor, and otherwise open like state 1.
    // 4 is hidden in play and shows kind 5 in the editor. 5 is a bombed hole (kinds 4 and 5),
    // shown as kind 5 with a red outline in the editor. 6 and 7 draw nothing in play and a green
    // or red outline in the editor; 8 and -1 draw nothing.
    const Case cases[] = {
        {1, 0, 0, 1, 6, 0},  {1, 1, 0, 1, 6, 0},  {2, 0, 0, 2, 0, 0},  {2, 1, 1, 2, 0, 0},
        {3, 0, 1, 3, 0, 0},  {3, 0, 0, 1, 6, 0},  {3, 0, -1, 1, 6, 0}, {3, 1, 0, 3, 0, 0},
        {4, 0, 0, 0, 0, 0},  {4, 1, 0, 5, 0, 0},  {5, 0, 0, 4, 5, 0},  {5, 1, 0, 5, 0, red},
        {6, 0, 0, 0, 0, 0},  {6, 1, 0, 0, 0, green}, {7, 0, 0, 0, 0, 0}, {7, 1, 0, 0, 0, red},
        {8, 1, 1, 0, 0, 0},  {-1, 1, 1, 0, 0, 0},
    };
    const int p = 3;
    for (int dir = 1; dir <= 4; ++dir) {
        const DoorRect r = DoorRectangle(dir);
        const int cx = static_cast<int>((r.X1 + r.X2) / 2), cy = static_cast<int>((r.Y1 + r.Y2) / 2);
        for (const Case& c : cases) {
            // All four sides are cleared in each case, so only the side under test draws.
            CurrentZone.DoorNorth = CurrentZone.DoorEast = CurrentZone.DoorSouth = CurrentZone.DoorWest = 0;
            (dir == 1 ? CurrentZone.DoorNorth : dir == 2 ? CurrentZone.DoorEast : dir == 3 ? CurrentZone.DoorSouth
                                                                                         : CurrentZone.DoorWest) =
                static_cast<int16>(c.state);
            Game.EditorMode = static_cast<int16>(c.editor);
            Game.Lockdown = static_cast<int16>(c.lockdown);

            DrawZone(MapLayer, TopLayer, 0, 0);

            const std::string what = "dir " + std::to_string(dir) + " state " + std::to_string(c.state) + " editor " +
                                     std::to_string(c.editor) + " lockdown " + std::to_string(c.lockdown);
            EXPECT_EQ(At(MapLayer, cx, cy), c.floorKind ? Door(c.floorKind, dir, p) : FloorBack(p)) << what;
            const Colour top = At(TopLayer, cx, cy);
            if (c.topKind)
                EXPECT_EQ(top, Door(c.topKind, dir, p)) << what;
            else
                EXPECT_EQ(Alpha(top), 0) << what;
            // The outline is checked on the rectangle's left edge. Where none is expected, that
            // pixel may be floor or door, so only red is ruled out.
            const Colour edge = At(MapLayer, static_cast<int>(r.X1), cy);
            if (c.outline)
                EXPECT_EQ(edge, c.outline) << what;
            else
                EXPECT_NE(edge, red) << what;
            EXPECT_EQ(ImageGetDest(), MapLayer) << what;
        }
    }
}

TEST_F(DungeonDrawTest, DoorsGoOnlyInTheirRectangle) {
    CurrentZone.DoorNorth = 1;
    DrawZone(MapLayer, TopLayer, 0, 0);
    // The north door's rectangle runs from (443, 242) to (573, 306) inclusive: its corners take
    // the door, and one pixel past each side keeps the floor. Its centre (508, 274) takes the top
    // part, kind 6.
    EXPECT_EQ(At(MapLayer, 443, 242), Door(1, 1, 3));
    EXPECT_EQ(At(MapLayer, 573, 306), Door(1, 1, 3));
    EXPECT_EQ(At(MapLayer, 442, 274), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 574, 274), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 508, 241), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 508, 307), FloorBack(3));
    EXPECT_EQ(At(TopLayer, 508, 274), Door(6, 1, 3));
    // (5, 202) falls where the top background's coloured first row lands, and (5, 700) where its
    // clear part does.
    EXPECT_EQ(At(TopLayer, 5, 202), TopBack(3)) << "the top background on the top layer";
    EXPECT_EQ(Alpha(At(TopLayer, 5, 700)), 0);
}

TEST_F(DungeonDrawTest, TilesAndTheTopLeftFloorFill) {
    struct Case {
        int topLeft;
        bool fills;
    };
    // A top-left cell of 85, 93 or 94 floods every empty cell with that tile; 81, 86 and 0 leave
    // the floor background.
    for (Case c : {Case{85, true}, Case{93, true}, Case{94, true}, Case{81, false}, Case{86, false}, Case{0, false}}) {
        // Reset, so the previous case's cells don't carry over.
        SpawnMatrix = ZoneGrid{};
        Cell(1, 1, c.topLeft);
        const int row[] = {81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92};
        for (int x = 1; x <= 12; ++x) Cell(x, 2, row[x - 1]);
        Cell(1, 3, 93);
        Cell(2, 3, 94);
        Cell(3, 3, 95);
        Cell(4, 3, 96);
        Cell(5, 3, 2);
        Cell(6, 3, 80);

        for (float blocks : {0.0f, 1.0f}) {
            DrawZone(MapLayer, TopLayer, 0, blocks);
            const std::string what = "top-left " + std::to_string(c.topLeft) + " blocks " + std::to_string(blocks);
            const Colour floor = c.fills ? TileColour(c.topLeft - 80, 3) : FloorBack(3);
            // The top-left cell shows its own tile whenever it holds one, whether it fills the
            // floor or not.
            if (c.topLeft > 80) {
                EXPECT_EQ(CellCentre(MapLayer, 1, 1), TileColour(c.topLeft - 80, 3)) << what;
            }
            EXPECT_EQ(CellCentre(MapLayer, 12, 7), floor) << what;
            for (int x = 1; x <= 12; ++x) {
                // In row 2, tiles 1 to 7 always draw, 8 and 10 draw as tile 1 only when the
                // push-block argument is 1, and 9, 11 and 12 show the floor fill.
                const int tile = row[x - 1] - 80;
                Colour expected = floor;
                if (tile <= 7) expected = TileColour(tile, 3);
                if ((tile == 8 || tile == 10) && blocks == 1) expected = TileColour(1, 3);
                EXPECT_EQ(CellCentre(MapLayer, x, 2), expected) << what << " tile " << tile;
            }
            // In row 3, tiles 13 and 14 draw, while 95 and 96 (tiles 15 and 16), the raw 2 and the
            // bare 80 show the fill.
            EXPECT_EQ(CellCentre(MapLayer, 1, 3), TileColour(13, 3)) << what;
            EXPECT_EQ(CellCentre(MapLayer, 2, 3), TileColour(14, 3)) << what;
            for (int x = 3; x <= 6; ++x) EXPECT_EQ(CellCentre(MapLayer, x, 3), floor) << what << " x " << x;
        }
    }
}

// The room's cells (769/12 x 361/7 pixels) do not fall on the screen's 2 x 2
// grid; a tile's box, 66 x 54, starts at the grid cell holding its cell's
// first pixel, a picture of that size lies in it 1:1, and the boxes together
// cover the floor from wall to wall.
TEST_F(DungeonDrawTest, TilesCoverTheFloorFromWallToWall) {
    DungeonTiles(4, 3) = Solid(Magenta);
    for (int x = 1; x <= 12; ++x)
        for (int y = 1; y <= 7; ++y) Cell(x, y, 84);
    DrawZone(MapLayer, TopLayer, 0, 0);
    // Cell (1, 1)'s box begins at (122, 306), and cell (12, 7)'s ends at 826 + 65 = 891 and 614 +
    // 53 = 667. So the four corners and the middle are covered, and one pixel past each wall is
    // floor.
    for (auto [x, y] : {std::pair{122, 306}, {891, 667}, {891, 306}, {122, 667}, {507, 486}})
        EXPECT_EQ(At(MapLayer, x, y), Magenta) << x << "," << y;
    EXPECT_EQ(At(MapLayer, 121, 486), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 892, 486), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 507, 305), FloorBack(3));
    EXPECT_EQ(At(MapLayer, 507, 668), FloorBack(3));
}

TEST_F(DungeonDrawTest, TilesLieOneToOneOnTheTwoPixelGrid) {
    // Every pixel of the picture its own colour: pixel (i, j) must land at the corner + (i, j).
    const auto pixel = [](int i, int j) { return Opaque(i, j, 77); };
    const Handle tile = ImageNew(66, 54);
    for (int j = 0; j < 54; ++j)
        for (int i = 0; i < 66; ++i) ImagePixels(tile)[j * 66 + i] = pixel(i, j);
    DungeonTiles(1, 3) = tile;
    struct Case {
        int x, y, left, top;
    };
    // Each corner is the even grid column or row holding the cell's first pixel. Cell 7 begins at
    // 122 + 6 × 769 / 12 ≈ 506.5, and the 2-pixel grid cell there starts at 506; row 2 begins near
    // 306 + 361 / 7 ≈ 357.6, which gives 356.
    const Case cases[] = {{1, 1, 122, 306}, {2, 1, 186, 306}, {7, 2, 506, 356}, {12, 3, 826, 408},
                          {5, 4, 378, 460}, {3, 5, 250, 512}, {9, 6, 634, 562}, {12, 7, 826, 614}};
    for (const Case& c : cases) {
        SpawnMatrix = ZoneGrid{};
        Cell(c.x, c.y, 81);
        DrawZone(MapLayer, TopLayer, 0, 0);
        const std::string what = "cell " + std::to_string(c.x) + "," + std::to_string(c.y);
        for (auto [i, j] : {std::pair{0, 0}, {65, 0}, {31, 27}, {32, 26}, {0, 53}, {65, 53}})
            EXPECT_EQ(At(MapLayer, c.left + i, c.top + j), pixel(i, j)) << what << " pixel " << i << "," << j;
        // The pixels just left of and just above each box stay floor, so nothing spills out.
        EXPECT_EQ(At(MapLayer, c.left - 1, c.top + 10), FloorBack(3)) << what;
        EXPECT_EQ(At(MapLayer, c.left + 10, c.top - 1), FloorBack(3)) << what;
    }
    // Neighbours overlap by a grid cell; the later one wins.
    SpawnMatrix = ZoneGrid{};
    Cell(1, 1, 81);
    Cell(2, 1, 81);
    Cell(1, 2, 81);
    DrawZone(MapLayer, TopLayer, 0, 0);
    // Cell 2's box starts at 186 = 122 + 64, over cell 1's last two columns, so cell 1's column 63
    // is the last one left. Likewise, cell (1, 2) starts at 356 = 306 + 50, leaving row 49 of the
    // cell above.
    EXPECT_EQ(At(MapLayer, 185, 306), pixel(63, 0));
    EXPECT_EQ(At(MapLayer, 186, 306), pixel(0, 0));
    EXPECT_EQ(At(MapLayer, 122, 355), pixel(0, 49));
    EXPECT_EQ(At(MapLayer, 122, 356), pixel(0, 0));
}

TEST_F(DungeonDrawTest, ADeadHeroSeesTheRoomInTheRedPalette) {
    CurrentZone.DoorSouth = 2;
    Cell(3, 3, 81);
    Player.Health = 0;
    DrawZone(MapLayer, TopLayer, 0, 0);
    // With health 0, every part comes from palette 10: floor, top background, door and tile.
    EXPECT_EQ(At(MapLayer, 500, 600), FloorBack(10));
    EXPECT_EQ(At(TopLayer, 5, 202), TopBack(10));
    EXPECT_EQ(At(MapLayer, 508, 700), Door(2, 3, 10));
    EXPECT_EQ(CellCentre(MapLayer, 3, 3), TileColour(1, 10));
    EXPECT_EQ(CurrentZone.SubType, 3) << "the zone itself keeps its palette";

    // The overworld's grey stone subtype draws the same for a dead hero.
    SetZone(CurrentZone, 1, 2);  // other zones do not change
    SpawnMatrix = ZoneGrid{};
    OverworldView();
    DrawZone(MapLayer, TopLayer, 0, 0);
    EXPECT_EQ(At(MapLayer, 500, 600), 0xFF7A7A7Au);
}

// Only palette 1 exists until a room needs another: drawing the room makes it.
TEST_F(DungeonDrawTest, APaletteNotYetMadeIsMadeFromPaletteOneWhenDrawn) {
    const Colour base1 = Opaque(0, 132, 132);  // palette 1's first base colour
    struct Case {
        int palette, health;
        Colour floor;
    };
    // Palette 4 is made from palette 1's pixels when it is first drawn, with a different colour
    // for a dead hero; palette 1 itself draws as it is.
    const Case cases[] = {{4, 6, Opaque(132, 115, 0)}, {4, 0, Opaque(180, 0, 0)}, {1, 6, base1}};
    for (const Case& c : cases) {
        // All picture tables are emptied, so palette 1's two backgrounds are the only pictures
        // there are.
        DungeonBackImages = {};
        DoorImages = {};
        DungeonTiles = {};
        DungeonBackImages(1, 1) = Solid(base1);
        DungeonBackImages(2, 1) = ImageNew(16, 16);
        SetZone(CurrentZone, 2, c.palette);
        Player.Health = c.health;
        DrawZone(MapLayer, TopLayer, 0, 0);
        EXPECT_EQ(At(MapLayer, 500, 600), c.floor) << c.palette << "/" << c.health;
        // Making another palette leaves palette 1's own picture unchanged.
        EXPECT_EQ(At(DungeonBackImages(1, 1), 0, 0), base1) << "palette 1 keeps its pixels";
    }
}

TEST_F(DungeonDrawTest, OneImageForBothLayersTakesTheTopPartsLast) {
    CurrentZone.DoorWest = 1;
    // With one image for both layers, the top parts are drawn after the floor parts. The west
    // door's centre shows top kind 6 and the top band shows, while open floor keeps the floor
    // colour.
    DrawZone(MapLayer, MapLayer, 0, 0);
    EXPECT_EQ(At(MapLayer, 80, 480), Door(6, 4, 3));
    EXPECT_EQ(At(MapLayer, 5, 202), TopBack(3));
    EXPECT_EQ(At(MapLayer, 500, 600), FloorBack(3));
}

// ---- real pictures, saved as a frame shows them

class RealDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        LoadWorldImages();
        WaterLayer = ImageNew(1024, 768);
        scratch_ = std::make_unique<ScratchDir>();
    }
    void TearDown() override {
        scratch_.reset();
        DrawTest::TearDown();
    }
    // Real pictures aren't one colour, so a check only asks whether the sampled pixel is one of
    // the picture's colours.
    static bool ColourIn(Colour c, Handle image) {
        const std::vector<Colour> px = Pixels(image);
        return std::find(px.begin(), px.end(), c) != px.end();
    }
    // The layers stacked as a frame shows them, written into the test's own folder.
    void Save(const std::string& name, bool water) {
        // Stacks water frame 4 when asked, then the floor and top layers, and saves the PNG; a
        // failed save fails the test.
        Handle frame = ImageNew(1024, 768);
        ImageSetDest(frame);
        ImageClear();
        if (water) ImagePutAll(WaterImages(4), frame);
        ImagePutAll(MapLayer, frame);
        ImagePutAll(TopLayer, frame);
        EXPECT_TRUE(ImageSavePng(frame, scratch_->Path(name).string()));
    }

    std::unique_ptr<ScratchDir> scratch_;
};

TEST_F(RealDrawTest, AnOverworldZone) {
    OverworldView();
    SetZone(CurrentZone, 1, 1);
    // Rocks along the top, trees along the bottom, a shore of the lake on the right, a cave.
    for (int x = 1; x <= 23; ++x) {
        // x % 6 and x % 5 vary the rocks (tiles 34 to 39) and the trees (tiles 4 to 8). The left
        // side gets tiles 40 to 45, and the right side the shore tiles 52 to 60.
        Cell(x, 1, 80 + 34 + (x % 6));
        Cell(x, 13, 80 + 4 + (x % 5));
    }
    for (int y = 2; y <= 12; ++y) {
        Cell(1, y, 80 + 40 + (y % 6));
        Cell(23, y, 80 + 52 + (y % 9));
    }
    Cell(5, 5, 80 + 95);
    Cell(8, 6, 80 + 66);
    Cell(12, 8, 80 + 85);
    Cell(13, 8, 80 + 86);
    Cell(15, 4, 80 + 1);
    // The raw value 32 is a waterfall.
    Cell(17, 10, 32);

    DrawZone(MapLayer, TopLayer, 0, 0);
    Save("quenholt_draw_overworld.png", true);

    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 5, 5), OverworldTiles(95)));
    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 12, 8), OverworldTiles(85)));
    // An empty cell in subtype 1 shows the opaque dirt background, tile 19.
    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 10, 10), OverworldTiles(19))) << "dirt under the open ground";
    EXPECT_EQ(Alpha(CellCentre(MapLayer, 10, 10)), 255);
}

TEST_F(RealDrawTest, ADungeonRoom) {
    DungeonView();
    // This uses palette 4. Lockdown 1 shows the south shutter closed, the top-left 85 floods the
    // floor with tile 5, and the push-block argument 1 draws tile 8 at (9, 5) as tile 1.
    SetZone(CurrentZone, 2, 4);
    CurrentZone.DoorNorth = 1;
    CurrentZone.DoorEast = 2;
    CurrentZone.DoorSouth = 3;
    CurrentZone.DoorWest = 5;
    Game.Lockdown = 1;
    Cell(1, 1, 85);
    Cell(3, 2, 81);
    Cell(10, 2, 82);
    Cell(10, 6, 83);
    Cell(6, 4, 86);
    Cell(4, 5, 84);
    Cell(5, 5, 84);
    Cell(8, 3, 87);
    Cell(9, 5, 88);

    DrawZone(MapLayer, TopLayer, 0, 1);
    Save("quenholt_draw_dungeon.png", false);

    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 3, 2), DungeonTiles(1, 4)));
    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 9, 5), DungeonTiles(1, 4))) << "push block drawn";
    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 12, 7), DungeonTiles(5, 4))) << "dirt floor everywhere";
    EXPECT_TRUE(ColourIn(At(MapLayer, 508, 700), DoorImages(3, 3, 4))) << "closed shutter";
    EXPECT_TRUE(ColourIn(At(MapLayer, 932, 488), DoorImages(2, 2, 4))) << "locked east door";

    // The same room is drawn again from palette 10.
    Player.Health = 0;  // the room as a dead hero sees it
    DrawZone(MapLayer, TopLayer, 0, 1);
    Save("quenholt_draw_dungeon_dead.png", false);
    EXPECT_TRUE(ColourIn(CellCentre(MapLayer, 3, 2), DungeonTiles(1, 10)));
}

}  // namespace
