// The food bait for the hungry character, and the potion's refill.
#pragma once

// Specials slot of the "Food ".
void UpdateFood(int Index);
void PotionCode();
// Handler of the potion timer: ends the potion's block of the items.
void EndPotionEffect();

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitPotionPickup(Special& s, int slot, const SpawnArgs& a);  // "P-RPo", "P-BPo"
void InitFood(Special& s, int slot, const SpawnArgs& a);          // "Food "
