// The waterfall ("SWate") and the flowing water ("Water").
#pragma once

#include "sprites/SpawnValues.h"

void InitWaterfall(Special& s, int slot, const SpawnArgs& a);  // "SWate"
void InitWater(Projectile& p, int slot, const SpawnArgs& a);    // "Water"
