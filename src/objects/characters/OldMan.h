// The old man ("OldMa"), who bars the way unless the hero holds all eight
// relic pieces.
#pragma once

#include "sprites/SpawnValues.h"

void InitOldMan(Special& s, int slot, const SpawnArgs& a);  // "OldMa"
