// The Wispo ("Wispo"), a wandering ghost.
#pragma once

#include "sprites/SpawnValues.h"

void InitWispo(Sprite& s, int slot, const SpawnArgs& a);  // "Wispo"
void UpdateWispo(int Index);
