// The shared hurt reaction of enemies and bosses: the flash, the knock-back
// and the splitting of the two kinds that break in pieces.
#pragma once

#include "platform.h"

// One frame of the hurt state of Sprites slot Index. Image is the frame the
// sprite would draw now; every pixel of FlashColour in it flashes. HurtMode:
// 0 flash only, 1 with knock-back, 2 splits into gels, 3 into small Skrae.
// Grow widens the drawn box by that many pixels on each side.
void HurtSprite(int Index, Handle Image, Colour FlashColour, int HurtMode, float Grow);

// True while projectile Slot holds the boomerang that enemy slot Thrower threw.
bool HoldsBoomerangOf(int Slot, int Thrower);
