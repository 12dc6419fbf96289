// The gargoyle statues ("Garg1", "Garg2") of the dungeon rooms.
#pragma once

#include "sprites/SpawnValues.h"

void InitGargoyle(Special& s, int slot, const SpawnArgs& a);  // "Garg1", "Garg2"

// A solid statue that spits a fireball at the hero now and then, cleared
// room or not; it cannot be hurt.
void UpdateGargoyle(int Index);
