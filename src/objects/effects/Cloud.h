// The smoke cloud ("Cloud") of explosions, splits and opening rocks, and the
// bomb's explosion ("7Clou"): seven clouds and a flash.
#pragma once

#include "sprites/SpawnValues.h"

void InitCloud(Special& s, int slot, const SpawnArgs& a);  // "Cloud": Value the slot it advances
void SpawnSevenClouds(const SpawnArgs& a);                  // "7Clou": seven "Cloud" and a "Flash"
