// The gargoyle statues ("Garg1", "Garg2") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitGargoyle(Special& s, int slot, const SpawnArgs& a);  // "Garg1", "Garg2"
