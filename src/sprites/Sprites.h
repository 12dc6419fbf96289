// The sprite system: object images, the three per-frame dispatchers, kill
// handling, hurting and the projectile hit test.
#pragma once

#include "platform.h"

void LoadSpriteImages();
void UpdateSprites();
void UpdateSpecials();
void UpdateProjectiles();
void KillSprite(float Index);
void HurtSprite(float Index, Handle Image, Colour FlashColour, float HurtMode, float Grow);
void CheckProjectileHit(float Index);
