// The movable blocks (a code ending "Bloc") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitBlock(Special& s, int slot, const SpawnArgs& a);  // "?Bloc": Value its tile code

// Draws the block that is being pushed; the frame's update calls it after the
// specials while Game.BlockToDraw is set.
void DrawMovedBlock();
