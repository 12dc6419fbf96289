// The flute, and the lakes that it dries into ground and hidden stairs.
#pragma once

void UseFlute();
// Specials slot of a lake piece (code beginning "DLak").
void UpdateLake(int Index);

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitLake(Special& s, int slot, const SpawnArgs& a);  // "DLak?"
