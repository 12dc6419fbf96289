// The blade trap ("Trap "): it dashes at a hero in its row or column and
// slides back home.
#pragma once

#include "sprites/SpawnValues.h"

void InitTrap(Sprite& s, int slot, const SpawnArgs& a);  // "Trap "
