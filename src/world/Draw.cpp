// A zone's still picture, painted into the floor layer (behind the objects) and
// the top layer (in front of them) whenever the zone's look changes. Works on a
// private copy of the zone, so drawing never changes the zone itself.
#include "world/Draw.h"

#include <cmath>

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "world/Tiles.h"

namespace {

constexpr int kFieldBackTop = 200;  // the status bar lies above
constexpr Colour kWaterBlue = Opaque(0, 26, 255);  // transparent in the end: the water layer shows there
constexpr Colour kRed = Opaque(255, 0, 0);
constexpr Colour kGreen = Opaque(0, 255, 0);
constexpr Colour kStoneGrey = Opaque(122, 122, 122);
constexpr Colour kNearBlack = Opaque(1, 1, 1);

// Overworld cell values, as tile numbers above TileBase.
constexpr int kDirtTile = 19;
constexpr int kLakeFirst = 97, kLakeLast = 106, kLakeHidden = 107;
constexpr int kLakeToShore = 45;             // lake tile n shows shore tile n - 45 ...
constexpr int kLakeOddShore = 61, kLakeOddShoreShown = 56;  // ... except the last, shown as shore 5
constexpr int kWaterfallId = 32, kWaterId = 71;  // spawn ids drawn as a waterfall

// Dungeon cell values, as tile numbers above TileBase.
constexpr int kBlockTile = 1, kLastPlainTile = 7;
constexpr int kDirtFloor = 5, kHoleFloor = 13, kSandFloor = 14;
constexpr int kPushBlock = 8, kPushBlock2 = 10;
constexpr int kDeadPalette = 10;

constexpr DoorRect kDoorRects[] = {
    {443, 242, 573, 306},  // north
    {892, 435, 973, 540},  // east
    {443, 668, 573, 732},  // south
    {44, 435, 123, 540},   // west
};

struct CellRect {
    float X1, Y1, X2, Y2;
};

// Cell (x, y) of the play field, one pixel larger than a tile so that
// neighbouring tiles overlap by a pixel and the later one wins.
CellRect CellRectangle(int x, int y) {
    const float halfW = Game.TileWidth / 2 - 1;
    const float halfH = Game.TileHeight / 2 - 1;
    const float cx = Game.FieldLeft + Game.TileWidth * static_cast<float>(x - 1) + halfW;
    const float cy = Game.FieldTop + Game.TileHeight * static_cast<float>(y - 1) + halfH;
    return {cx - halfW - 1, cy - halfH - 1, cx + halfW + 1, cy + halfH + 1};
}

void PutInCell(Handle image, Handle dest, int x, int y) {
    const CellRect r = CellRectangle(x, y);
    ImagePut(image, dest, r.X1, r.Y1, r.X2, r.Y2);
}

// A room cell is 769/12 x 361/7 pixels, which the screen's 2 x 2 grid does not
// divide: a tile stretched into its cell rectangle came out with cells 1 to 3
// pixels wide or high. A tile's box starts instead at the grid cell holding
// its room cell's first pixel: across, the boxes then begin 64 pixels apart,
// less than a pixel from where the cells lie; down, 50 or 52 apart. The box,
// and every dungeon tile's picture, is 66 x 54, a grid cell or two larger,
// so that the picture lies 1:1 on the grid, neighbours overlap (the later one
// wins) and the last column and row reach the walls.
constexpr int kGridCell = 2;
constexpr int kDungeonTileWidth = 66, kDungeonTileHeight = 54;

int OnGrid(float v) { return kGridCell * static_cast<int>(std::floor(v / kGridCell)); }

void PutInDungeonCell(Handle image, Handle dest, int x, int y) {
    const int left = OnGrid(Game.FieldLeft + Game.TileWidth * static_cast<float>(x - 1));
    const int top = OnGrid(Game.FieldTop + Game.TileHeight * static_cast<float>(y - 1));
    ImagePut(image, dest, left, top, left + kDungeonTileWidth - 1, top + kDungeonTileHeight - 1);
}

void PutOverBackground(Handle image, Handle dest) {
    ImagePut(image, dest, 0, kFieldBackTop, Game.ScreenWidth, Game.ScreenHeight);
}

void FillBackground(Colour colour) {
    DrawLine(0, kFieldBackTop, Game.ScreenWidth, Game.ScreenHeight, colour, LineMode::BoxFill);
}

// The error report prints this trace: a failing tile shows where drawing stood.
void TraceTile(int c) { Game.SubData = "Drawing Tile#:" + StringFromInt32(c); }

void DrawWideZone(const Zone& zone, const ZoneGrid& grid, Handle layer0) {
    const int tileBase = Game.TileBase;
    if (zone.ZoneType == kZoneOverworld && zone.SubType == 1) {
        if (Player.Health <= 0)
            FillBackground(kRed);
        else
            PutOverBackground(OverworldTiles(kDirtTile), layer0);
    } else if (zone.ZoneType == kZoneOverworld && zone.SubType == 2) {
        FillBackground(kStoneGrey);
    } else if (zone.ZoneType == kZoneFullImage) {
        PutOverBackground(RoomImages(zone.SubType), layer0);
    } else {
        FillBackground(kWaterBlue);
    }
    if (zone.ZoneType == kZoneDark || zone.ZoneType == kZoneShop) FillBackground(kNearBlack);

    for (int y = 1; y <= zone.SpriteLimitY; ++y)
        for (int x = 1; x <= zone.SpriteLimitX; ++x) {
            const int c = grid(x, y);
            if (c > tileBase) {
                TraceTile(c);
                const int tile = c - tileBase;
                if (tile >= kLakeFirst && tile <= kLakeLast) {
                    int shore = tile - kLakeToShore;
                    if (shore == kLakeOddShore) shore = kLakeOddShoreShown;
                    PutInCell(OverworldTiles(shore), layer0, x, y);
                } else if (tile != kLakeHidden) {
                    PutInCell(OverworldTiles(tile), layer0, x, y);
                }
            } else if (c == kWaterfallId || c == kWaterId) {
                PutInCell(WaterfallImages(1), layer0, x, y);
            }
        }
    ImageClearColor(kWaterBlue, layer0);
}

bool IsFloorFill(int tile) { return tile == kDirtFloor || tile == kHoleFloor || tile == kSandFloor; }

void DrawDungeonRoom(const Zone& zone, const ZoneGrid& grid, Handle layer0, Handle layer1, int drawBlocks) {
    const int tileBase = Game.TileBase;
    const int palette = zone.SubType;
    PrepareDungeonPalette(palette);
    PutOverBackground(DungeonBackImages(1, palette), layer0);
    PutOverBackground(DungeonBackImages(2, palette), layer1);

    const int doors[] = {zone.DoorNorth, zone.DoorEast, zone.DoorSouth, zone.DoorWest};
    for (int dir = kNorth; dir <= kWest; ++dir) {
        if (doors[dir - 1] == 0) continue;
        const DoorRect& r = kDoorRects[dir - 1];
        DrawDoor(r.X1, r.Y1, r.X2, r.Y2, doors[dir - 1], dir, layer0, layer1, palette);
    }

    for (int y = 1; y <= zone.SpriteLimitY; ++y)
        for (int x = 1; x <= zone.SpriteLimitX; ++x) {
            const int c = grid(x, y);
            const int tile = c - tileBase;
            if ((tile >= kBlockTile && tile <= kLastPlainTile) || tile == kHoleFloor || tile == kSandFloor) {
                // The top-left cell's dirt, hole or sand floors the whole room, under every later tile.
                if (x == 1 && y == 1 && IsFloorFill(tile))
                    FillTiles(c, palette, zone.SpriteLimitX, zone.SpriteLimitY, layer0);
                TraceTile(c);
                PutInDungeonCell(DungeonTiles(tile, palette), layer0, x, y);
            } else if (tile == kPushBlock || tile == kPushBlock2) {
                // Otherwise the block objects draw themselves.
                if (drawBlocks == 1) PutInDungeonCell(DungeonTiles(kBlockTile, palette), layer0, x, y);
            }
        }
}

}  // namespace

DoorRect DoorRectangle(int Dir) {
    if (!IsDirection(Dir)) ErrorRaise(kErrorOutOfRange);
    return kDoorRects[Dir - 1];
}

void DrawZone(Handle Layer0, Handle Layer1, int UseNext, int DrawBlocks) {
    const bool next = UseNext == 1;
    const ZoneGrid& grid = next ? NextMatrix : SpawnMatrix;
    Zone zone = next ? NextZone : CurrentZone;

    if (zone.ZoneType == kZoneDungeonRoom && Player.Health <= 0) zone.SubType = kDeadPalette;

    // Cleared where drawn on: a layer whose memory was given back (the top
    // layer outside dungeon rooms) stays so instead of taking every page back.
    ClearLayer(Layer1, true);
    if (Layer0 != Layer1) ClearLayer(Layer0, true);  // one picture for both: cleared once

    if (IsScreenZone(zone.ZoneType))
        DrawWideZone(zone, grid, Layer0);
    else if (zone.ZoneType == kZoneDungeonRoom)
        DrawDungeonRoom(zone, grid, Layer0, Layer1, DrawBlocks);
}

void DrawDoor(float X1, float Y1, float X2, float Y2, int Kind, int Dir, Handle Layer0, Handle Layer1, int Palette) {
    const bool editor = Game.EditorMode == 1;
    auto put = [&](int kind, Handle dest) { ImagePut(DoorImages(kind, Dir, Palette), dest, X1, Y1, X2, Y2); };
    auto outline = [&](Colour colour) {
        ImageSetDest(Layer0);
        DrawLine(X1, Y1, X2, Y2, colour, LineMode::Box);
    };
    auto openDoor = [&] {
        put(1, Layer0);
        put(6, Layer1);
    };

    if (Kind == kDoorOpen) {
        openDoor();
    } else if (Kind == kDoorLocked) {
        put(2, Layer0);
    } else if (Kind == kDoorShutter) {
        if (editor || Game.Lockdown == 1)
            put(3, Layer0);
        else
            openDoor();
    } else if (Kind == kDoorBombable && editor) {
        put(4, Layer0);
        put(5, Layer0);
    } else if (Kind == kDoorBombedOpen) {
        if (editor) {
            put(4, Layer0);
            put(5, Layer0);
            outline(kRed);
        } else {
            put(4, Layer0);
            put(5, Layer1);
        }
    } else if (Kind == kDoorPassage && editor) {
        outline(kGreen);
    } else if (Kind == kDoorClosesBehind && editor) {
        outline(kRed);
    }
}

void FillTiles(int Tile, int Palette, int Width, int Height, Handle Dest) {
    const Handle image = DungeonTiles(Tile - Game.TileBase, Palette);
    for (int y = 1; y <= Height; ++y)
        for (int x = 1; x <= Width; ++x) PutInDungeonCell(image, Dest, x, y);
}
