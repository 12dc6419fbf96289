// The death puff ("Death") that every sprite that dies leaves behind.
#pragma once

#include "sprites/SpawnValues.h"

void InitDeathPuff(Sprite& s, int slot, const SpawnArgs& a);  // "Death"
