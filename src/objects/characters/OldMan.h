// The old man ("OldMa"), who bars the way unless the hero holds all eight
// relic pieces.
#pragma once

#include "sprites/SpawnValues.h"

// Specials slot of the "OldMa".
void UpdateOldMan(int Index);

// ---- start values, for SpawnSprite
void InitOldMan(Special& s, int slot, const SpawnArgs& a);  // "OldMa"
