// Probes of the collision image that walking sprites, enemies and bosses run,
// and the checks that turn a collision colour into a table slot.
#pragma once

#include "platform.h"

// The reaction of a walker in Sprites slot Index to the step it has just taken.
void CheckSpriteCollision(int Index);

// Contact test of a sprite that takes no walking step this frame: the box of
// centre (X, Y) and half size Size of the sprite in slot Index.
void CheckSpriteContact(float X, float Y, float Size, int Index);

// 1 when the spot holds nothing with a green part and its centre lies in the
// play field. Index not 0: the spot of that sprite (X, Y, Size ignored).
float IsSpotFree(int Index, float X, float Y, float Size);

// The slot that the blue part of a collision colour names, or 0 when it names
// none: outside 1..SlotCount, or a slot that is free now. A read outside the
// image (all bits set) is never a slot. The caller checks the colour's class.
int LiveSpriteSlot(Colour c);
int LiveSpecialSlot(Colour c);

// The damage of the live blast under a probe, or -1 when the colour is no
// blast or names none. A smoke cloud's blast names its Specials slot in blue,
// a burning flame's its Projectiles slot above Collide::FlameBlast, so each
// blast is read from the object that painted it.
int BlastDamage(Colour c);
