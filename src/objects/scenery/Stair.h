// The stairs ("Stair") and the hidden stairs ("HStai") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitStair(Special& s, int slot, const SpawnArgs& a);  // "HStai", "Stair": Value its tile code
