// The death puff ("Death") that every sprite that dies leaves behind.
#pragma once

#include "sprites/SpawnValues.h"

void InitDeathPuff(Sprite& s, int slot, const SpawnArgs& a);  // "Death"

// One frame of the puff in sprite slot Index: three images cycling, once at
// its base size, twice doubled, once at base size again, then it is gone.
void UpdateDeathPuff(int Index);
