// The four sword pickups, offered in order to a hero with the grade below and
// enough maximum health, and the spark bursts of the sword beam.
#pragma once

// Specials slot of a "P-Swo", "P-WSw", "P-MSw" or "P-QNT".
void TakeSword(int Index);
// Sprites slot of a "Spark".
void UpdateSpark(int Index);

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void SpawnSparks(const SpawnArgs& a);                            // "Spark": four Sprites records
void InitSwordPickup(Special& s, int slot, const SpawnArgs& a);  // "P-Swo", "P-WSw", "P-MSw", "P-QNT"
