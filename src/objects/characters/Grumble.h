// The hungry character ("Grumb"), who bars the way until the hero puts the
// food bait down in front of him.
#pragma once

#include "sprites/SpawnValues.h"

void InitGrumble(Special& s, int slot, const SpawnArgs& a);  // "Grumb"
