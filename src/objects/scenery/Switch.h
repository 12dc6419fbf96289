// The floor switches ("Switc") of the dungeon rooms: once the room is
// cleared, the hero or a block on the switch's centre presses it. The first
// press shows the room's hidden stairs; pressing forces the doors open and
// letting go forces them shut again.
#pragma once

#include "sprites/SpawnValues.h"

void InitSwitch(Special& s, int slot, const SpawnArgs& a);  // "Switc": Value its tile code

// Tests the switch while the room is cleared, moves the doors when the switch
// goes down or comes up, and draws it unless it is held down. The switch
// takes the highest free slot, so the blocks of the same frame are seen.
void UpdateSwitch(int Index);

// Reads the collision image at the switch's centre: the hero's green 254 or
// the wall class of a block presses it, "Switch" sounding as it goes down.
void PressSwitch(int Index);
