// The hero's bomb in weapon slot 3: placed, fuse, explosion and bombable walls.
#pragma once

// One frame of the bomb; the engine calls it while weapon slot 3 is active.
void UpdateBomb();
// A bomb that ended before its fifth fuse frame other than by exploding (the
// zone was left) gives back the attack pose that its placing took.
void ReleaseBombLocks();

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void SpawnPlayerBomb(const SpawnArgs& a);  // "Bomb": weapon slot 3, always
