// The sand burrowers: the red Nurvan ("RNurv") surfaces ahead of the hero,
// the blue one ("BNurv") wanders under the ground and above it.
#pragma once

#include "sprites/SpawnValues.h"

void InitNurvan(Sprite& s, int slot, const SpawnArgs& a);  // "RNurv", "BNurv"
void UpdateRedNurvan(int Index);
void UpdateBlueNurvan(int Index);
