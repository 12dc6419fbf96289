// The Voskar ("RVosk", "BVosk"), an armoured walking knight.
#pragma once

#include "sprites/SpawnValues.h"

void InitVoskar(Sprite& s, int slot, const SpawnArgs& a);  // "RVosk", "BVosk"
void UpdateVoskar(int Index);
