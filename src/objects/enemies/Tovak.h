// The Tovak ("Tovak"), a knight statue of the overworld that wakes when the
// hero touches it.
#pragma once

#include "sprites/SpawnValues.h"

void InitTovak(Sprite& s, int slot, const SpawnArgs& a);  // "Tovak"

// Waking, it flickers in place as a wall for 100 frames; then the map is drawn
// without its statue and it walks about as an ordinary enemy.
void UpdateTovak(int Index);
