// The collision image: what each terrain painter leaves, where, and in which
// order the pass paints, read back pixel by pixel.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Update.h"
#include "layers_fixture.h"

namespace {

using UpdateTest = LayersTest;

// Wraps ColorRgb so the expected colours in the cases below read as plain red, green and blue
// triples.
Colour Rgb(int r, int g, int b) { return ColorRgb(r, g, b); }
// Open ground reads as opaque black in the collision image. The walkable cases in the table below
// expect exactly this colour, and so do the probes just beyond each box.
const Colour kFree = Rgb(0, 0, 0);

// One tile number placed under one zone type, with the colour that the tile painter must leave at
// the middle of the cell.
struct TerrainCase {
    int zoneType;
    int tile;
    int r, g, b;  // at the cell's centre; the statue's green and blue are its cell
};

// The same tile number can paint a different class depending on the zone type. Tile 1 is a statue
// on every overworld type, but in a dungeon room (type 2) it paints the 20,0,20 wall. Tile 4 gives
// 130,0,20 there.
TEST_F(UpdateTest, TerrainTilesPaintTheirClassByZoneType) {
    const TerrainCase cases[] = {
        {1, 1, 30, 5, 3}, {1, 2, 30, 5, 3}, {1, 3, 30, 5, 3},   // statues
        {1, 4, 20, 0, 20}, {1, 18, 20, 0, 20}, {1, 34, 20, 0, 20}, {1, 64, 20, 0, 20}, {1, 66, 20, 0, 20},
        {1, 19, 0, 0, 0}, {1, 33, 0, 0, 0}, {1, 65, 0, 0, 0},  // walkable
        {3, 2, 30, 5, 3}, {4, 40, 20, 0, 20}, {5, 2, 30, 5, 3},  // every type but the dungeon room
        {2, 1, 20, 0, 20}, {2, 3, 20, 0, 20}, {2, 4, 130, 0, 20},
        {2, 5, 0, 0, 0}, {2, 40, 0, 0, 0}, {2, 19, 0, 0, 0}, {2, 65, 0, 0, 0},
    };
    for (const TerrainCase& c : cases) {
        SCOPED_TRACE("zone type " + std::to_string(c.zoneType) + ", tile " + std::to_string(c.tile));
        // Each case rebuilds its zone before painting, choosing the dungeon layout for type 2 and
        // the overworld layout for the others.
        if (c.zoneType == 2) DungeonRoom();
        else Overworld(c.zoneType);
        // Cells are stored with 80 added to the tile number, as in every test here. This puts the
        // tile in column 5, row 3.
        SpawnMatrix(5, 3) = static_cast<int16>(80 + c.tile);
        DrawTileCollision();
        // Columns and rows count from 1, so the middle of column 5 lies 4.5 cell widths from the
        // field's left edge, and the middle of row 3 lies 2.5 cell heights from its top.
        const int x = static_cast<int>(Game.FieldLeft + Game.TileWidth * 4.5f);
        const int y = static_cast<int>(Game.FieldTop + Game.TileHeight * 2.5f);
        EXPECT_EQ(Rgb(c.r, c.g, c.b), Collision(x, y));
        // Painting must leave the drawing destination on the collision image for the painters that
        // run after it.
        EXPECT_EQ(CollisionImage, ImageGetDest());
    }
}

TEST_F(UpdateTest, ACellBoxRunsFromOnePixelBeforeTheCellToItsLastPixel) {
    // With the overworld's 46-pixel cells and a field top of 200, column 2 covers x 46..91 and row
    // 2 covers y 246..291.
    SpawnMatrix(2, 2) = 80 + 40;  // wall at x 46..91, y 246..291
    DrawTileCollision();
    // The box starts one pixel before the cell on both axes, so (45, 245) is wall.
    EXPECT_EQ(kWall, Collision(45, 245));
    EXPECT_EQ(kWall, Collision(91, 291));
    // The next cell's first pixel (92, 292) is already outside the box.
    EXPECT_EQ(kFree, Collision(92, 292));
    // Two pixels before the cell, on either axis, is free again.
    EXPECT_EQ(kFree, Collision(44, 270));
    EXPECT_EQ(kFree, Collision(70, 244));
}

TEST_F(UpdateTest, DungeonCellsKeepTheirFractionalSize) {
    // The dungeon field is 769 by 361 pixels, which gives cells about 64.083 wide and 51.571 tall.
    // The positions of the cells are not rounded to whole pixels.
    DungeonRoom();
    SpawnMatrix(12, 7) = 80 + 1;  // the last cell ends at the field's corner
    DrawTileCollision();
    // Cell (12, 7): x from 123 + 11 * 64.083 - 1 = 826.9 to 891, y from 614.4 to 666.
    EXPECT_EQ(kWall, Collision(827, 615));
    EXPECT_EQ(kWall, Collision(891, 666));
    // Pixel 826 lies before 826.9, so it is outside the box.
    EXPECT_EQ(kFree, Collision(826, 640));
    EXPECT_EQ(kFree, Collision(860, 613));
    EXPECT_EQ(kFree, Collision(892, 640)) << "the field's last column lies beyond the last cell";
}

TEST_F(UpdateTest, TheBorderWallsThePageAroundAFreeField) {
    // The wall ring is 90 pixels thick around the field. With the overworld's field top at 200,
    // the ring covers y 110..199, and row 200 is the first free one.
    DrawTileCollision();
    EXPECT_EQ(kWall, Collision(500, 110));
    EXPECT_EQ(kWall, Collision(500, 199));
    EXPECT_EQ(kFree, Collision(500, 200));
    // The overworld field reaches the page's last pixel, so no wall shows at the bottom right
    // corner.
    EXPECT_EQ(kFree, Collision(1023, 767));

    DungeonRoom();
    DrawTileCollision();
    // The dungeon field spans x 123..892 and y up to 667. Just outside it on either side is wall.
    EXPECT_EQ(kWall, Collision(122, 400));
    EXPECT_EQ(kFree, Collision(123, 400));
    EXPECT_EQ(kFree, Collision(892, 667));
    EXPECT_EQ(kWall, Collision(893, 667));
    // The bottom of the ring is 667 + 90 = 757.
    EXPECT_EQ(kWall, Collision(500, 757));
}

TEST_F(UpdateTest, AShopWallsItsUpperHalfAndDrawsItsOffersUntilSoldOut) {
    // Zone type 4 is the shop: everything above y 485 is wall across the whole width, and the
    // shop's offers are drawn during the same pass.
    Overworld(4);
    DrawTileCollision();
    EXPECT_EQ(kWall, Collision(10, 200));
    EXPECT_EQ(kWall, Collision(1023, 484));
    EXPECT_EQ(kFree, Collision(500, 485));
    EXPECT_EQ(1, Game.ShopReady) << "the shop was drawn";
    EXPECT_EQ(CollisionImage, ImageGetDest());

    Game.ShopReady = 0;
    // The wall stays even when the shop is sold out. Only the drawing of the offers is skipped, so
    // ShopReady stays 0.
    Game.ShopSoldOut = 1;
    DrawTileCollision();
    EXPECT_EQ(kWall, Collision(1023, 484));
    EXPECT_EQ(0, Game.ShopReady) << "a sold-out shop is not drawn";
}

TEST_F(UpdateTest, AHoleCoversTheUpperTwoFifthsOfItsCell) {
    // Column 3 of 46-pixel cells covers x 92..137, and row 4 covers y 338..383 below the field top
    // of 200.
    SpawnMatrix(3, 4) = 80 + 31;  // cell x 92..137, y 338..383
    DrawTileCollision();
    DrawTriggerCollision();
    const Colour hole = Rgb(10, 50, 5);
    // Like a cell box, the hole starts one pixel before the cell.
    EXPECT_EQ(hole, Collision(91, 337));
    EXPECT_EQ(hole, Collision(137, 355));  // 199 + 138 + 18.4 rounds to 355
    // Just below 355 the rest of the cell is open ground.
    EXPECT_EQ(kFree, Collision(115, 356));
    EXPECT_EQ(kFree, Collision(115, 370));
}

TEST_F(UpdateTest, AnEntranceReachesOnePixelFurtherThanACell) {
    // Tile 65 is an entrance. The trigger box for its cell spans x 90..138 and y 336..384: one
    // pixel beyond the cell box 91..137 on each side.
    SpawnMatrix(3, 4) = 80 + 65;
    DrawTileCollision();
    DrawTriggerCollision();
    const Colour entrance = Rgb(10, 50, 6);
    EXPECT_EQ(entrance, Collision(90, 336));
    EXPECT_EQ(entrance, Collision(138, 384));
    EXPECT_EQ(kFree, Collision(89, 360));
    EXPECT_EQ(kFree, Collision(139, 360));
    EXPECT_EQ(CollisionImage, ImageGetDest());
}

TEST_F(UpdateTest, AFullImageRoomHasFixedWallsAndItsTwoExits) {
    // Zone type 5 paints its walls from fixed shapes rather than from tiles. Only named exits open
    // gaps in the border.
    Overworld(5);
    CurrentZone.ExitNorth = "Up1";
    CurrentZone.ExitEast = "Side1";
    DrawTileCollision();
    DrawTriggerCollision();
    DrawDoorCollision();
    const Colour roomWall = Rgb(20, 0, 0);
    // The north exit paints the band colour with direction 1 in blue, the same colour that the
    // open screens use.
    EXPECT_EQ(Rgb(10, 0, 1), Collision(100, 195));
    EXPECT_EQ(Rgb(10, 50, 2), Collision(900, 195));
    EXPECT_EQ(roomWall, Collision(100, 400));
    EXPECT_EQ(roomWall, Collision(500, 700));
    EXPECT_EQ(roomWall, Collision(900, 400));
    EXPECT_EQ(roomWall, Collision(500, 450)) << "one block in the middle";
    EXPECT_EQ(kFree, Collision(730, 300));
    EXPECT_EQ(kFree, Collision(200, 630));

    // Sub-type 1 swaps the middle block for an L shape. Both "NULL    ", padded with spaces, and
    // plain "NULL" count as no exit, so the border closes again.
    CurrentZone.SubType = 1;
    CurrentZone.ExitNorth = "NULL    ";
    CurrentZone.ExitEast = "NULL";
    DrawTileCollision();
    DrawTriggerCollision();
    EXPECT_EQ(kWall, Collision(100, 195)) << "no exit: the border";
    EXPECT_EQ(kWall, Collision(900, 195));
    EXPECT_EQ(kFree, Collision(500, 450)) << "sub-type 1: an L instead of the block";
    EXPECT_EQ(roomWall, Collision(300, 450));
    EXPECT_EQ(roomWall, Collision(730, 300));
}

// A pointer to one of the zone's exit names, a probe point inside where that exit's band would
// lie, and the direction that the band stores in blue.
struct BandCase {
    FixedText<8> Zone::*exit;
    int x, y, dir;
};

TEST_F(UpdateTest, OpenScreensGetAnExitBandOnlyWhereANeighbourIsNamed) {
    const BandCase bands[] = {
        {&Zone::ExitNorth, 500, 195, 1},
        {&Zone::ExitEast, 1020, 600, 2},
        {&Zone::ExitSouth, 500, 760, 3},
        {&Zone::ExitWest, 3, 600, 4},
    };
    // Types 1, 3 and 4 are the open screens.
    for (int type : {1, 3, 4}) {
        for (const BandCase& band : bands) {
            if (type == 4 && band.dir == 1) continue;  // a shop's north is its counter's wall (below)
            SCOPED_TRACE("type " + std::to_string(type) + " dir " + std::to_string(band.dir));
            Overworld(type);
            DrawTileCollision();
            DrawDoorCollision();
            EXPECT_NE(Rgb(10, 0, band.dir), Collision(band.x, band.y)) << "every exit NULL: no band";
            // Once the neighbour is named, only the door pass is run again. The band must then
            // appear over the tile collision already painted.
            CurrentZone.*band.exit = "Next1";
            DrawDoorCollision();
            EXPECT_EQ(Rgb(10, 0, band.dir), Collision(band.x, band.y));
        }
    }
}

// Each band reaches from the page's edge to a fixed depth into the field: its
// last pixel there is the exit, the next one in is the field.
TEST_F(UpdateTest, EachExitBandEndsAtItsDepthIntoTheField) {
    // One exit's name and direction, with the probe pair at the band's inner end.
    struct Depth {
        FixedText<8> Zone::*exit;
        int dir;
        int inX, inY, outX, outY;  // the band's innermost pixel, and the one beyond it
    };
    // The depths are not symmetric. North ends on y 200, the field's first row, and south ends at
    // 757. East ends at x 1018 and west at x 5.
    const Depth depths[] = {
        {&Zone::ExitNorth, 1, 500, 200, 500, 201},
        {&Zone::ExitEast, 2, 1018, 400, 1017, 400},
        {&Zone::ExitSouth, 3, 500, 757, 500, 756},
        {&Zone::ExitWest, 4, 5, 400, 6, 400},
    };
    for (const Depth& d : depths) {
        SCOPED_TRACE(d.dir);
        Overworld();
        DrawTileCollision();
        CurrentZone.*d.exit = "Next1";
        DrawDoorCollision();
        EXPECT_EQ(Rgb(10, 0, d.dir), Collision(d.inX, d.inY));
        EXPECT_NE(Rgb(10, 0, d.dir), Collision(d.outX, d.outY));
    }
}

// An edge cell of trees holds the hero like any wall: the band leads out only
// beside the open cells, and stops at the first pixel of wall.
TEST_F(UpdateTest, AnExitBandLeavesOutTheEdgeCellsThatAreWalls) {
    // One edge cell of trees, with a probe over it and a probe over an open cell next to it, for
    // each exit.
    struct EdgeCase {
        FixedText<8> Zone::*exit;
        int col, row;            // the edge cell of trees
        int wallX, wallY;        // the band's place over it
        int openX, openY;        // and beside it, over an open cell
    };
    const EdgeCase cases[] = {
        {&Zone::ExitNorth, 5, 1, 200, 195, 250, 195},
        {&Zone::ExitEast, 23, 5, 1020, 400, 1020, 460},
        {&Zone::ExitSouth, 5, 13, 200, 760, 250, 760},
        {&Zone::ExitWest, 1, 5, 3, 400, 3, 460},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.col * 100 + c.row);
        Overworld();
        CurrentZone.*c.exit = "Next1";
        // Column 23 and row 13 are the last cells, and column 1 and row 1 are the first ones. So
        // each case puts the trees against the edge that has the named exit.
        SpawnMatrix(c.col, c.row) = 80 + 40;  // trees
        DrawTileCollision();
        DrawDoorCollision();
        EXPECT_EQ(kWall, Collision(c.wallX, c.wallY));
        // Only red is checked, which marks the band class. The direction in blue is covered by the
        // earlier tests.
        EXPECT_EQ(10, ColorRed(Collision(c.openX, c.openY)));
    }
}

// One dungeon door: the gap's colour and whether its exit band is painted.
struct DoorCase {
    // Door state, Game.Lockdown and Player.IsInsideRoom, as the loop below sets them.
    int state, lockdown, inside;
    int r, g, b;  // the gap; b = -1 for the door's direction
    bool band;
};

// A pointer to one door's state field, that door's direction, and a probe point in its gap and in
// its exit band.
struct DoorSpot {
    int16 Zone::*state;
    int dir, gapX, gapY, bandX, bandY;
};

// Each of the twelve door cases runs at all four doors, so every state is checked in every
// direction.
TEST_F(UpdateTest, DungeonDoorGapsFollowTheirStateInEveryDirection) {
    const DoorCase cases[] = {
        {0, 0, 0, 20, 0, 20, false},  // no door: the border's wall
        {1, 0, 0, 0, 0, 0, true},
        {2, 0, 0, 20, 10, -1, true},  // locked
        {3, 0, 0, 0, 0, 0, true},     // shutter, room not locked down
        {3, -1, 0, 0, 0, 0, true},
        {3, 1, 0, 20, 0, 20, true},   // shutter while locked down
        {4, 0, 0, 20, 0, 20, true},   // bombable wall
        {5, 0, 0, 0, 0, 0, true},
        {6, 0, 0, 0, 0, 0, true},
        {7, 0, 0, 0, 0, 0, true},     // closes behind the hero ...
        {7, 0, 1, 20, 0, 20, true},   // ... once he is inside
        {1, 1, 1, 0, 0, 0, true},
    };
    const DoorSpot spots[] = {
        {&Zone::DoorNorth, 1, 508, 260, 512, 204},
        {&Zone::DoorEast, 2, 940, 488, 1005, 474},
        {&Zone::DoorSouth, 3, 508, 700, 512, 746},
        {&Zone::DoorWest, 4, 75, 488, 20, 474},
    };
    for (const DoorSpot& spot : spots)
        for (const DoorCase& c : cases) {
            SCOPED_TRACE("dir " + std::to_string(spot.dir) + " state " + std::to_string(c.state) + " lockdown " +
                         std::to_string(c.lockdown) + " inside " + std::to_string(c.inside));
            DungeonRoom();
            CurrentZone.*spot.state = static_cast<int16>(c.state);
            Game.Lockdown = static_cast<int16>(c.lockdown);
            Player.IsInsideRoom = static_cast<int16>(c.inside);
            // The collision image is cleared first, so the probes see only what this case's
            // painters leave.
            ImageSetDest(CollisionImage);
            ImageClear();
            DrawTileCollision();
            DrawDoorCollision();
            // A case with b = −1 expects the door's own direction in blue. A locked north door,
            // for example, gives 20,10,1.
            EXPECT_EQ(Rgb(c.r, c.g, c.b < 0 ? spot.dir : c.b), Collision(spot.gapX, spot.gapY));
            // Only the "no door" state leaves the band out.
            if (c.band) EXPECT_EQ(Rgb(10, 0, spot.dir), Collision(spot.bandX, spot.bandY));
            else EXPECT_NE(Rgb(10, 0, spot.dir), Collision(spot.bandX, spot.bandY));
        }
}

TEST_F(UpdateTest, DoorsArePaintedOverWhatEarlierPaintersLeftInTheGap) {
    DungeonRoom();
    CurrentZone.DoorNorth = 1;
    DrawTileCollision();
    // A box of an unrelated colour stands in for something painted into the gap between the tile
    // pass and the door pass.
    DrawLine(480, 240, 530, 290, Rgb(254, 1, 7), LineMode::BoxFill);  // an enemy standing in the gap
    DrawDoorCollision();
    // The open gap is painted afterwards, so it reads free again.
    EXPECT_EQ(kFree, Collision(508, 260));
}

// The debug layer is shown only at a debug level, and cleared only then.
TEST_F(UpdateTest, APassStartsFromClearedLayers) {
    // At level 0 the debug layer is left as it was, so its magenta fill survives. At level 1 it is
    // cleared to 0.
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Game.DebugLevel = static_cast<int16>(level);
        Fill(DebugImage, 0xFFFF00FF);
        Fill(SpriteLayer, 0xFF123456);
        Fill(CollisionImage, Rgb(254, 1, 9));
        UpdateFrame();
        EXPECT_EQ(level == 0 ? 0xFFFF00FFu : 0u, Pixel(DebugImage, 500, 500));
        // The sprite layer is cleared to fully transparent 0, not to opaque black.
        EXPECT_EQ(0u, Pixel(SpriteLayer, 5, 5)) << "transparent where nothing was drawn";
        // The top of the page lies outside the wall ring (which starts at y 110). It must still
        // come out black, not keep the 254,1,9 fill.
        EXPECT_EQ(Rgb(0, 0, 0), Collision(500, 50)) << "opaque black above the border";
        EXPECT_EQ(kFree, Collision(900, 700));
    }
}

// The base of the collision image is painted part by part, each pixel once;
// it must come out as a clear and then the wall box and the field box leave it.
TEST_F(UpdateTest, TheWallRingIsWhatClearingAndTwoBoxesWouldLeave) {
    // A field rectangle that is forced straight into Game's field bounds before painting.
    struct Field {
        const char* what;
        int left, top, right, bottom;
    };
    // The cases include fields that run past the page, lie fully off it, or have their sides
    // swapped. The painted result must still match the model of two boxes.
    const Field cases[] = {
        {"the overworld's, past the page's right edge", 0, 200, 1024, 768},
        {"a dungeon room's", 123, 306, 892, 667},
        {"wall on every side", 300, 300, 600, 500},
        {"off the page", 2000, 2000, 2100, 2100},
        {"inside out", 600, 500, 300, 300},
    };
    // The expected image is built fresh on each pass: a clear, then the wall box reaching 90
    // pixels past the field, then the free field box.
    const Handle want = ImageNew(1024, 768);
    for (const Field& c : cases) {
        SCOPED_TRACE(c.what);
        Game.FieldLeft = static_cast<int16>(c.left);
        Game.FieldTop = static_cast<int16>(c.top);
        Game.FieldRight = static_cast<int16>(c.right);
        Game.FieldBottom = static_cast<int16>(c.bottom);
        Fill(CollisionImage, Rgb(254, 1, 9));
        DrawTileCollision();
        ClearLayer(want);
        FillOpaqueBox(want, c.left - 90, c.top - 90, c.right + 90, c.bottom + 90, kWall);
        FillOpaqueBox(want, c.left, c.top, c.right, c.bottom, kFree);
        // Every pixel of the page is compared, so any pixel of the 254,1,9 fill left unpainted
        // makes the test fail.
        EXPECT_TRUE(std::equal(ImagePixels(want), ImagePixels(want) + 1024 * 768, ImagePixels(CollisionImage)));
    }
    ImageFree(want);
}

// Whether the hero's body is in the collision image after a pass, by his state.
struct BodyCase {
    // A nonzero IsHurt of any size, even 0.5, keeps the body out of the image.
    float isHurt;
    int onRaft, invincible, frame;
    bool painted;
};

TEST_F(UpdateTest, TheHerosBodyIsPaintedOnlyWhenHeCanBeTouched) {
    // Invincible values 0 and 1 still allow the body. Value 2, a raft, and frames 4 and 5 all
    // leave it out.
    const BodyCase cases[] = {
        {0, 0, 0, 1, true}, {0, 0, 1, 3, true}, {0.5f, 0, 0, 1, false}, {10, 0, 0, 1, false},
        {0, 1, 0, 1, false}, {0, 0, 2, 1, false}, {0, 0, 0, 4, false}, {0, 0, 0, 5, false},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hurt " << c.isHurt << " raft " << c.onRaft << " invincible "
                                        << c.invincible << " frame " << c.frame);
        Player.XPos = 500;
        Player.YPos = 500;
        Player.IsHurt = c.isHurt;
        Player.OnRaft = static_cast<int16>(c.onRaft);
        Player.Invincible = static_cast<int16>(c.invincible);
        Player.Frame = static_cast<int16>(c.frame);
        UpdateFrame();
        // The probe is 10 pixels above his position, inside his body, where the body paints
        // 0,254,1.
        const Colour top = Collision(500, 490);
        if (c.painted) EXPECT_EQ(Rgb(0, 254, 1), top);
        else EXPECT_EQ(kFree, top);
    }
}

TEST_F(UpdateTest, TheHerosBodyIsPaintedBeforeTheDoorsAndUnderThem) {
    DungeonRoom();
    CurrentZone.DoorNorth = 1;
    Player.XPos = 508;
    // The body spans 21 pixels above and below YPos.
    Player.YPos = 300;  // his body (y 279..321) reaches into the north gap (y up to 306)
    UpdateFrame();
    // The door pass runs after the body is painted, so the open gap wins where they overlap.
    EXPECT_EQ(kFree, Collision(508, 290)) << "the open gap is painted over his body";
    EXPECT_EQ(254, ColorGreen(Collision(508, 315))) << "below the gap his body shows";
}

TEST_F(UpdateTest, EveryColourOfARichZoneIsAKnownClass) {
    Overworld(1);
    CurrentZone.ExitNorth = "A";
    CurrentZone.ExitWest = "B";
    // Nine tile kinds are placed on every third column and every other row, cycling through the
    // list. Together with two exits and the hero, this gives a page that uses many painters at
    // once.
    const int tiles[] = {1, 2, 3, 4, 19, 31, 40, 65, 70};
    int i = 0;
    for (int row = 1; row <= 13; row += 2)
        for (int col = 1; col <= 23; col += 3) SpawnMatrix(col, row) = static_cast<int16>(80 + tiles[i++ % 9]);
    Player.XPos = 300;
    Player.YPos = 400;
    UpdateFrame();
    std::set<Colour> seen;
    const std::uint32_t* px = ImagePixels(CollisionImage);
    // Every distinct colour on the page is gathered, and each one must name a class in the
    // collision table.
    for (int k = 0; k < 1024 * 768; ++k) seen.insert(px[k]);
    for (Colour c : seen)
        EXPECT_NE(nullptr, FindCollisionClass(c)) << std::hex << c;
    // Requiring at least 8 colours stops a nearly empty page from passing with only a few known
    // colours.
    EXPECT_GE(seen.size(), 8u);
}

TEST(CollisionClasses, FindTellsSlotsDirectionsAndFixedPartsApart) {
    // FindCollisionClass returns the matching entry with its meaning, or nullptr when the colour
    // names no class.
    EXPECT_STREQ("statue tile", FindCollisionClass(ColorRgb(30, 5, 3))->meaning);
    EXPECT_STREQ("exit band toward the neighbour zone", FindCollisionClass(ColorRgb(10, 0, 3))->meaning);
    EXPECT_STREQ("stairs object down to the secret zone", FindCollisionClass(ColorRgb(10, 0, 5))->meaning);
    EXPECT_STREQ("dungeon water tile", FindCollisionClass(ColorRgb(130, 0, 20))->meaning);
    EXPECT_EQ(nullptr, FindCollisionClass(ColorRgb(255, 255, 255))) << "outside the image names no slot";
    EXPECT_EQ(nullptr, FindCollisionClass(ColorRgb(254, 1, 51)));
    // A plausible-looking colour with no entry in the table also returns nullptr.
    EXPECT_EQ(nullptr, FindCollisionClass(ColorRgb(110, 0, 4)));
}

}  // namespace
