// The wizards: the red Magrusk ("RMagr"), which fades in somewhere, fires and
// fades out, and the blue Magrusk ("BMagr"), which walks and fires with its
// volley timer.
#pragma once

#include "sprites/SpawnValues.h"

void InitRedMagrusk(Sprite& s, int slot, const SpawnArgs& a);   // "RMagr"
void InitBlueMagrusk(Sprite& s, int slot, const SpawnArgs& a);  // "BMagr"

void UpdateRedMagrusk(int Index);
void UpdateBlueMagrusk(int Index);

// Handler of the wizards' volley timer: every attacking blue Magrusk fires.
void FireBlueMagrusks();
