// The multi-headed dragon boss Zuvorn: its body ("ZuvoM") and its heads
// ("ZuvoH").
#pragma once

#include "sprites/SpawnValues.h"

void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a);      // "ZuvoM": Value heads, spawns them
void InitZuvornHead(Sprite& s, int slot, const SpawnArgs& a);  // "ZuvoH": Value2 its body
