// The characters who only stand where they are placed and block like a wall:
// the merchant ("Guy") and the old woman ("OldWo"). One start serves both.
#pragma once

#include "sprites/SpawnValues.h"

void InitCharacter(Special& s, int slot, const SpawnArgs& a);  // "Guy", "OldWo"
