// The Ossifar ("Ossif", and "KOssi", which carries a key), a walking skeleton.
#pragma once

#include "sprites/SpawnValues.h"

void InitOssifar(Sprite& s, int slot, const SpawnArgs& a);  // "Ossif", "KOssi"
void UpdateOssifar(int Index);  // both codes
