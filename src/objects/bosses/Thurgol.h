// The bomb-eating lizard boss Thurgol ("Thurg").
#pragma once

#include "sprites/SpawnValues.h"

void InitThurgol(Sprite& s, int slot, const SpawnArgs& a);  // "Thurg"
void UpdateThurgol(int Index);
