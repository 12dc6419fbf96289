// The Pindrel ("RPind", "BPind"), a walker that pauses to spit a rock
// ("PindR") ahead.
#pragma once

#include "sprites/SpawnValues.h"

void InitPindrel(Sprite& s, int slot, const SpawnArgs& a);  // "RPind", "BPind"
void InitRock(Projectile& p, int slot, const SpawnArgs& a);   // "PindR"

void UpdatePindrel(int Index);
void UpdatePindrelShot(int Index);
