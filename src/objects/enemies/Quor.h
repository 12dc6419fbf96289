// The Quor ("Quor "), the river monster that surfaces to spit a fireball.
#pragma once

#include "sprites/SpawnValues.h"

void InitQuor(Sprite& s, int slot, const SpawnArgs& a);  // "Quor "
