// The one-eyed crab boss Yovex ("RYove", "BYove").
#pragma once

#include "sprites/SpawnValues.h"

void InitYovex(Sprite& s, int slot, const SpawnArgs& a);  // "?Yove"

void UpdateYovex(int Index);
void MoveYovex(int Index);       // one step of the walk: sets MoveX and MoveY
void UpdateYovexEye(int Index);  // one step of the eye
