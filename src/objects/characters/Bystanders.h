// The characters who only stand where they are placed and block like a wall:
// the merchant ("Guy") and the old woman ("OldWo"). One start and one body
// serve both.
#pragma once

#include "sprites/SpawnValues.h"

// Specials slot of the "Guy  " / "OldWo".
void UpdateGuy(int Index);
void UpdateOldWoman(int Index);

// ---- start values, for SpawnSprite
void InitCharacter(Special& s, int slot, const SpawnArgs& a);  // "Guy", "OldWo"
