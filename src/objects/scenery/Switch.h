// The floor switches ("Switc") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitSwitch(Special& s, int slot, const SpawnArgs& a);  // "Switc": Value its tile code
