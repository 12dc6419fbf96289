// The stairs ("Stair") and the hidden stairs ("HStai") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitStair(Special& s, int slot, const SpawnArgs& a);  // "HStai", "Stair": Value its tile code

// The stairs' picture is the map's tile; the object is the trigger that the
// hero's contact handling takes as the way down.
void UpdateStair(int Index);

// Waits, invisible, until the room's secret is solved (ShowStairs), then
// turns its cell into stairs for good: the grid cell and the zone file.
void UpdateHiddenStair(int Index);
