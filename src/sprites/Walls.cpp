// The terrain's walls by the grid: the tile meanings and cell boxes of the
// collision painter, asked of one pixel.
#include "sprites/Walls.h"

#include <cmath>

#include "core/Global.h"
#include "core/Names.h"
#include "core/Terrain.h"

namespace {

// As the drawing rounds a coordinate: to the nearest pixel, halves to even.
int Pixel(double v) { return static_cast<int>(std::nearbyint(v)); }

bool InBox(int x, int y, const TerrainBox& b) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

bool BlockingTile(int col, int row) {
    if (col < 1 || row < 1 || col > CurrentZone.SpriteLimitX || row > CurrentZone.SpriteLimitY) return false;
    if (col > SpawnMatrix.Upper1() || row > SpawnMatrix.Upper2()) return false;
    const int cell = SpawnMatrix(col, row);
    if (cell <= Game.TileBase) return false;
    return TerrainOf(CurrentZone.ZoneType, cell - Game.TileBase) != TerrainPaint::Nothing;
}

}  // namespace

bool TerrainBlocks(float X, float Y) {
    const int px = Pixel(X), py = Pixel(Y);
    if (px < Game.FieldLeft || px > Game.FieldRight || py < Game.FieldTop || py > Game.FieldBottom) return true;
    if (CurrentZone.ZoneType == kZoneFullImage)
        for (const TerrainBox& b : FullImageRoomWalls(CurrentZone.SubType))
            if (InBox(px, py, b)) return true;
    const float w = Game.TileWidth, h = Game.TileHeight;
    if (w <= 0 || h <= 0) return false;
    // The cell the pixel falls in, and the next one, whose box reaches back a pixel.
    const TerrainCell at = TerrainCellAt(static_cast<float>(px), static_cast<float>(py));
    for (int c = at.col - 1; c <= at.col + 1; ++c)
        for (int r = at.row - 1; r <= at.row + 1; ++r)
            if (InBox(px, py, TerrainCellBox(c, r)) && BlockingTile(c, r)) return true;
    return false;
}
