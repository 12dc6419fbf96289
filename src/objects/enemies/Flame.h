// The flame ("Flame") that the candle throws: it creeps, burns a while and
// goes out.
#pragma once

#include "sprites/SpawnValues.h"

void InitFlame(Projectile& p, int slot, const SpawnArgs& a);  // "Flame"
void UpdateFlame(int Index);
