// The bombable rocks of the overworld ("BExRo", "GExRo", "WExRo"): watchers on
// a rock cell that smoke turns into a hole.
#pragma once

#include "sprites/SpawnValues.h"

void InitBombableRock(Special& s, int slot, const SpawnArgs& a);  // "BExRo", "GExRo", "WExRo"

// One frame of the rock in special slot Index: it waits for smoke on its
// centre, sends up a cloud of its own and opens when that cloud has ended.
void UpdateBombableRock(int Index);
// Smoke on the rock's centre sets it off; only a watching rock looks.
void CheckRockBlast(int Index);

// The cloud that the rock in special slot Index sent up has ended. Only a rock
// still waiting there hears it: a slot reused meanwhile is left alone.
void RockCloudEnded(int Index);
