// The one-eyed crab boss Yovex ("RYove", "BYove").
#pragma once

#include "sprites/SpawnValues.h"

void InitYovex(Sprite& s, int slot, const SpawnArgs& a);  // "?Yove"
