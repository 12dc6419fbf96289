// The smoke cloud ("Cloud") of explosions, splits and opening rocks, and the
// bomb's explosion ("7Clou"): seven clouds and a flash.
#pragma once

#include "sprites/SpawnValues.h"

void InitCloud(Special& s, int slot, const SpawnArgs& a);  // "Cloud": Value the rock that waits for it
void SpawnSevenClouds(const SpawnArgs& a);                  // "7Clou": seven "Cloud" and a "Flash"

// One frame of the cloud in special slot Index: four images over 48 frames, a
// blast disc in its first 7 when spawned as one, a smoke disc in its last 6;
// at its end it tells the rock its Extra names, if that rock still waits.
void UpdateCloud(int Index);
