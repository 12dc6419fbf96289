// The per-pass update and the collision image.
//
// Each pass rebuilds CollisionImage from nothing: the terrain first, then every
// object in a fixed order paints its hit box in a colour of core/Collide.h.
// Readers see only what earlier painters left in the same pass.
#pragma once

#include <utility>
#include <vector>

#include "core/TerrainFooting.h"
#include "platform.h"

// One pass: clears the debug, collision and sprite layers, paints the terrain,
// then runs every object in the collision order.
void UpdateFrame();

// Makes the image the terrain is kept in ahead of the first pass that keeps it
// in a zone of this type, its memory handed over now or, with `ahead`, on a
// thread of its own (see ImageFaultInAhead).
void PrepareKeptTerrain(int zoneType, bool ahead = false);

// The terrain painters; each makes CollisionImage the destination and leaves it so.
void DrawTileCollision();     // border, play field, tiles, the shop's upper half
void DrawTriggerCollision();  // full-image room walls and exits, holes, entrances
void DrawDoorCollision();     // exit bands and dungeon door gaps

// The zone's terrain and triggers painted into Into as the painters above
// paint them, without a shop's wares, the exit bands or a room's doors: the
// picture the footing reads (core/TerrainFooting.h).
void PaintTerrainPicture(Handle Into);
// Whether that picture would come out otherwise than when last painted.
bool TerrainPictureChanged();
// The boxes a dungeon room's doors paint as they stand now, in order, and
// whether each holds the hero (a shut or locked door's gap); none elsewhere.
std::vector<std::pair<PixelBox, bool>> DungeonDoorBoxes();

// Whether the edge of direction Dir (1 north .. 4 west) of an open screen
// leads out beside the page point (X, Y): no wall or water of the terrain
// where its exit band meets the field across from him. Always true in a
// dungeon room or a full-image room, whose exits are their doors and
// triggers.
bool EdgeOpensAt(int Dir, float X, float Y);

// The filled box of grid cell (Col, Row) in the collision image: from one pixel
// left of and above the cell to its last column and row.
void PaintCellBox(int Col, int Row, Colour Fill);
