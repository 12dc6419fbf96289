// The Tovak ("Tovak"), a knight statue of the overworld that wakes when the
// hero touches it.
#pragma once

#include "sprites/SpawnValues.h"

void InitTovak(Sprite& s, int slot, const SpawnArgs& a);  // "Tovak"
