// The four-headed plant boss Fleurak: its core ("FleuM") and its heads
// ("FleuN", "FleuE", "FleuS", "FleuW").
#pragma once

#include "sprites/SpawnValues.h"

void InitFleurak(Sprite& s, int slot, const SpawnArgs& a);      // "FleuM": spawns its four heads
void InitFleurakHead(Sprite& s, int slot, const SpawnArgs& a);  // "Fleu?": Value2 its core

void UpdateFleurak(int Index);
void UpdateFleurakHead(int Index);
