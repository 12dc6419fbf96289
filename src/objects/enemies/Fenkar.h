// The Fenkar ("RFenk", "BFenk"), a walker that pauses to throw a boomerang.
#pragma once

#include "sprites/SpawnValues.h"

void InitFenkar(Sprite& s, int slot, const SpawnArgs& a);  // "RFenk", "BFenk"

void UpdateFenkar(int Index);
