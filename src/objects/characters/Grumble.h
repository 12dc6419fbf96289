// The hungry character ("Grumb"), who bars the way until the hero puts the
// food bait down in front of him, then fades out and leaves for good.
#pragma once

#include "sprites/SpawnValues.h"

// Specials slot of the "Grumb".
void UpdateGrumble(int Index);

// ---- start values, for SpawnSprite
void InitGrumble(Special& s, int slot, const SpawnArgs& a);  // "Grumb"
