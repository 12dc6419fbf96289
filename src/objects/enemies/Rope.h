// The Rope ("Rope ") and the Rundo ("Rundo"): walkers that charge along
// their facing line. One start serves both.
#pragma once

#include "sprites/SpawnValues.h"

void InitRope(Sprite& s, int slot, const SpawnArgs& a);  // "Rope ", "Rundo"
void UpdateRope(int Index);
void UpdateRundo(int Index);
