// The candle's flame and the wand's swing with its magic bolt.
#pragma once

void UseCandle();
// Projectiles slot of the "Wand ".
void UpdateWand(int Index);
// A swing cut off with its zone gives the hero back his pose and movement.
void ReleaseWandLocks();

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitWand(Projectile& p, int slot, const SpawnArgs& a);  // "Wand"
