// The giant urchin boss Veskadar ("Veska") and its minis ("MVesk").
#pragma once

#include "sprites/SpawnValues.h"

void InitVeskadar(Sprite& s, int slot, const SpawnArgs& a);       // "Veska"
void InitSmallVeskadar(Sprite& s, int slot, const SpawnArgs& a);  // "MVesk": Value2 the big one

void UpdateVeskadar(int Index);
void UpdateSmallVeskadar(int Index);
