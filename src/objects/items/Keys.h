// Keys, the master key, and the hidden objects that turn into a key, four
// bombs or a heart container when their room is cleared or its stairs shown.
// Index is the object's Specials slot.
#pragma once

void TakeKey(int Index);            // "P-Key", "P-MKe"
void UpdateHiddenKey(int Index);    // "HKKey", "HOKey"
void UpdateHiddenBombs(int Index);  // "HBomb"
void UpdateHiddenHeart(int Index);  // "HHear"

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitKeyPickup(Special& s, int slot, const SpawnArgs& a);    // "P-Key", "P-MKe", "HKKey", "HOKey"
void InitHiddenBombs(Special& s, int slot, const SpawnArgs& a);  // "HBomb"
