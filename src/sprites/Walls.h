// Where the terrain of the zone blocks a walker, read from the zone's grid and
// its fixed walls rather than from the collision image, where the hero or
// another object painted over a wall hides it.
#pragma once

// True when the page pixel nearest (X, Y) lies in a wall, statue or water
// cell's box as the terrain painter lays it (a pixel larger than its cell to
// the left and above), in a full-image room's walls, or beyond the play field.
bool TerrainBlocks(float X, float Y);
