// The final boss Vrakn ("Vrask").
#pragma once

#include "sprites/SpawnValues.h"

void InitVrakn(Sprite& s, int slot, const SpawnArgs& a);  // "Vrask"
