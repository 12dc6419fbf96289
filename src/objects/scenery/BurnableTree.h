// The burnable trees of the overworld ("BGTre", "BBTre"): watchers on a tree
// cell that fire turns into stairs.
#pragma once

#include "sprites/SpawnValues.h"

void InitBurnableTree(Projectile& p, int slot, const SpawnArgs& a);  // "BGTre", "BBTre"

// One frame of the tree in projectile slot Index: it opens the frame after
// fire reached its centre.
void UpdateBurnableTree(int Index);
// Fire on the tree's centre sets it alight; only a watching tree looks.
void CheckTreeBurn(int Index);
