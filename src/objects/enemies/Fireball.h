// The fireball ("FireB"), the aimed shot of several enemies and bosses, and
// the volley of three ("TFire").
#pragma once

#include "sprites/SpawnValues.h"

void SpawnFireballFan(const SpawnArgs& a);                      // "TFire": three "FireB"
void InitFireball(Projectile& p, int slot, const SpawnArgs& a);  // "FireB"
