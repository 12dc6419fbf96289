// The standing fire ("KFire"): it never moves, flickers, burns what touches
// it and goes out at the first hurt.
#pragma once

#include "sprites/SpawnValues.h"

void InitStandingFire(Sprite& s, int slot, const SpawnArgs& a);  // "KFire"
void UpdateFire(int Index);
