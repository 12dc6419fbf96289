// The waterfall ("SWate") and the flowing water ("Water").
#pragma once

#include "sprites/SpawnValues.h"

void InitWaterfall(Special& s, int slot, const SpawnArgs& a);  // "SWate"
void InitWater(Projectile& p, int slot, const SpawnArgs& a);    // "Water"

// The waterfall stands like a wall and is drawn under the sprites.
void UpdateWaterfall(int Index);
// Flowing water stops nothing; drawn with the projectiles, it covers the
// hero and the sprites.
void UpdateWater(int Index);
