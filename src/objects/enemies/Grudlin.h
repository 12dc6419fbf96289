// The Grudlin ("RGrud", "BGrud"), a walker that pauses to shoot an arrow.
#pragma once

#include "sprites/SpawnValues.h"

void InitGrudlin(Sprite& s, int slot, const SpawnArgs& a);  // "RGrud", "BGrud"

void UpdateGrudlin(int Index);
