// The horned dragon boss Krygorath ("Kryg "), which paces the right half of
// its room and spits a fan of three fireballs ("TFire").
#pragma once

#include "sprites/SpawnValues.h"

void InitKrygorath(Sprite& s, int slot, const SpawnArgs& a);  // "Kryg "
void UpdateKrygorath(int Index);
