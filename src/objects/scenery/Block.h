// The movable blocks (a code ending "Bloc") of the dungeon rooms: once the
// room is cleared the hero pushes one a cell at a time. "MBloc" slides once,
// then stays, forces the room's doors open and shows its hidden stairs;
// "SBloc" comes to rest after every slide and can be pushed again.
#pragma once

#include "sprites/SpawnValues.h"

void InitBlock(Special& s, int slot, const SpawnArgs& a);  // "?Bloc": Value its tile code

// One step of the block: at rest it counts the frames of pushing, after the
// fifteenth it slides one cell toward the side the last counted push came
// from, 1 pixel a frame. In every stage it paints its box as a wall and names
// itself in Game.BlockToDraw, so that the frame draws the blocks.
void UpdateBlock(int Index);

// Where a push on side `side` (kNorth .. kWest) of a block is felt: with his
// body over this spot, just beyond the middle of that side, the hero presses
// it towards the opposite side.
struct PushSpot {
    float x, y;
};
PushSpot PushFelt(const Special& b, int side);

// Counts one frame of pushing when the hero (green 254 of the collision
// image) presses a side of the block and the neighbouring cell on the far
// side holds no wall class. The sides are tried top, right, bottom, left; the
// first touched decides, free or not.
void PushBlock(int Index);

// Draws every block of the room, where it stands now, on the sprite layer,
// and clears Game.BlockToDraw. The zone's own drawing leaves block cells empty.
void DrawMovedBlock();
