// The world reacting: the overworld water, unlocking dungeon doors, a room's
// lock-down of its shutters, and bombable walls.
#pragma once

#include <string>

#include "platform.h"

// Once per pass in an overworld zone: every Period calls the water steps down
// one frame (4, 3, 2, 1, 4, ...) and is redrawn into WaterLayer.
void AnimateWater();

// The water layer holding that frame, leaving it the destination.
void DrawWater(int frame);
// Outside the overworld nothing shows the water layer but a transition that
// takes it as its bottom: its memory goes back to the system, and the frame it
// held is drawn again by the first that does (before it shows).
void GiveWaterBack();
void BringWaterBack();
bool WaterAway();

// Opens the locked door that the hero's probes read (blue part = direction) with
// one key, here and on the facing side of the room beyond. On return both
// colours hold what the probes read again.
void UnlockDoor(Colour& Colour1, Colour& Colour2);

// Force 0 the ordinary check, 1 force the shutters open, 2 force them closed.
void CheckLockdown(int Force);

// A bomb went off at the bombable wall on side Dir; Zone is the room beyond it.
void BombWall(int Dir, const std::string& Zone);
