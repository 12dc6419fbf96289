// The eye boss Orbix ("Orbix") and its satellites ("SOrbi").
#pragma once

#include "sprites/SpawnValues.h"

void InitOrbix(Sprite& s, int slot, const SpawnArgs& a);           // "Orbix"
void InitOrbixSatellite(Sprite& s, int slot, const SpawnArgs& a);  // "SOrbi": Value its Orbix, Value2 its angle
