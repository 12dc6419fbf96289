// The per-pass update and the collision image.
//
// Each pass rebuilds CollisionImage from nothing: the terrain first, then every
// object in a fixed order paints its hit box in a colour of core/Collide.h.
// Readers see only what earlier painters left in the same pass.
#pragma once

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

// The filled box of grid cell (Col, Row) in the collision image: from one pixel
// left of and above the cell to its last column and row.
void PaintCellBox(int Col, int Row, Colour Fill);
