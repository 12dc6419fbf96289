// Painting a zone's still picture into the floor and top layers: background,
// terrain tiles and, in a dungeon room, the doors.
#pragma once

#include "platform.h"

// Draws the next zone when UseNext is exactly 1, else the current one. DrawBlocks
// exactly 1 also paints the push blocks of a dungeon room. Leaves Layer0 as the
// drawing destination.
void DrawZone(Handle Layer0, Handle Layer1, int UseNext, int DrawBlocks);

// One dungeon door by its state (Kind) on side Dir (1..4) in Palette (1..10).
void DrawDoor(float X1, float Y1, float X2, float Y2, int Kind, int Dir, Handle Layer0, Handle Layer1, int Palette);

// Covers Width x Height cells of the play field with dungeon tile Tile (a cell
// value above TileBase) in Palette.
void FillTiles(int Tile, int Palette, int Width, int Height, Handle Dest);

// The rectangle of a dungeon door on side Dir (1 north .. 4 west), corners inclusive.
struct DoorRect {
    float X1, Y1, X2, Y2;
};
DoorRect DoorRectangle(int Dir);
