// The Jumlor ("RJuml", "BJuml"), which sits and leaps east or west.
#pragma once

#include "sprites/SpawnValues.h"

void InitJumlor(Sprite& s, int slot, const SpawnArgs& a);  // "?Juml"
void UpdateJumlor(int Index);
