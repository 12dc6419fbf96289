// The fireball ("FireB"), the aimed shot of several enemies and bosses, and
// the volley of three ("TFire").
#pragma once

#include "sprites/SpawnValues.h"

void SpawnFireballFan(const SpawnArgs& a);                      // "TFire": three "FireB"
void InitFireball(Projectile& p, int slot, const SpawnArgs& a);  // "FireB"

// Aims once at the hero on the first frame (adding to any fan step), flies
// straight, hurts the hero unless the magic shield stops it, and is removed
// past the play field. Flickers in a new random colour every frame.
void UpdateFireball(int Index);
