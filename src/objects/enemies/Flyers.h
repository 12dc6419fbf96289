// The flyers: the bats "Skrae" and "RSkra" and the spinner "Vrill". The
// fairy ("Fairy", a drop) starts as a flyer too.
#pragma once

#include "sprites/SpawnValues.h"

void InitFlyer(Sprite& s, int slot, const SpawnArgs& a);  // "Skrae", "Vrill", "RSkra", "Fairy"
void UpdateFlyer(int Index);  // "Skrae", "Vrill", "RSkra"
