// The Qarnel ("RQarn", "BQarn"), a walker that pauses to throw a sword beam
// (a code ending "Swor").
#pragma once

#include "sprites/SpawnValues.h"

void InitQarnel(Sprite& s, int slot, const SpawnArgs& a);        // "?Qarn"
void InitSwordBeam(Projectile& p, int slot, const SpawnArgs& a);  // "?Swor"

void UpdateQarnel(int Index);
void UpdateQarnelShot(int Index);
