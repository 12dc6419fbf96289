// The hero's sword: the thrust in weapon slot 1 and the beam in slot 2.
#pragma once

#include "sprites/SpawnValues.h"

// One pass of the thrust and of the beam; called once a pass by the update.
void UpdatePlayerSword();

// The start of a thrust and of a beam, each only while its slot is free (the
// spawn chain checks that).
void SpawnSword(const SpawnArgs& a);        // "Sword": weapon slot 1
void SpawnFlyingSword(const SpawnArgs& a);  // "FlyingSword": weapon slot 2
