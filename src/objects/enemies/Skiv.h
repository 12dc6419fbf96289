// The Skiv ("Skiv "), a winged devil that splits into two red bats.
#pragma once

#include "sprites/SpawnValues.h"

void InitSkiv(Sprite& s, int slot, const SpawnArgs& a);  // "Skiv "
void UpdateSkiv(int Index);
