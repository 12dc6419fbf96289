// The bombable rocks of the overworld ("BExRo", "GExRo", "WExRo").
#pragma once

#include "sprites/SpawnValues.h"

void InitBombableRock(Special& s, int slot, const SpawnArgs& a);  // "BExRo", "GExRo", "WExRo"
