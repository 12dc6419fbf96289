// What the terrain of a zone is to the collision image: the meaning of each
// tile by zone type, the two tiles that lead to the secret zone, and the
// walls that no tile shows (a full-image room's, the shopkeeper's half of a
// shop). The per-pass update paints from these; the world checker reads them
// to know where the hero can stand.
#pragma once

#include <vector>

enum class TerrainPaint { Nothing, Wall, Statue, Water };

// What tile `tile` (the cell value less TileBase) of a zone of this type
// paints. Tiles that carry a fixed object are painted by the object.
TerrainPaint TerrainOf(int zoneType, int tile);

inline constexpr int kHoleTile = 31;      // a hole: down to the zone's secret zone
inline constexpr int kEntranceTile = 65;  // the secret zone's entrance

// A box of the page, corners inclusive.
struct TerrainBox {
    int x1, y1, x2, y2;
};

// The pixels a terrain cell is painted over in the collision image: from a
// pixel before its first column and row to its last ones.
TerrainBox TerrainCellBox(int Col, int Row);

// The grid cell (column and row, from 1) whose tile-sized square of the play
// field holds the page point (X, Y). Its painted box reaches a pixel further
// back, into the cells before it.
struct TerrainCell {
    int col, row;
};
TerrainCell TerrainCellAt(float X, float Y);

// The walls of a full-image room of this subtype (the rest of its field lies
// open), and the shopkeeper's half of a shop, on the page as the game's
// screen geometry sets it up.
std::vector<TerrainBox> FullImageRoomWalls(int subType);
TerrainBox ShopCounterWall();
