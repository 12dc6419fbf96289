// The burnable trees of the overworld ("BGTre", "BBTre").
#pragma once

#include "sprites/SpawnValues.h"

void InitBurnableTree(Projectile& p, int slot, const SpawnArgs& a);  // "BGTre", "BBTre"
