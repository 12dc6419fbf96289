// The random walk that most walking creatures share, and its direction choice.
#pragma once

#include "platform.h"

// One frame of the random walk of Sprites slot Index. DirCount 4 or 8 (an
// eight-way walker also walks the diagonals); Range and Base give the walk
// length in frames; Charge 0 or the factor by which a rush at the hero in
// line ahead multiplies Speed.
void WanderSprite(int DirCount, int Index, int Range, int Base, float Charge);

// A new direction 1..DirCount, never the present one by the draw; a four-way
// walker turns clockwise past blocked ways. kWalledIn when every way stays
// blocked: the walker then stands for that walk.
inline constexpr int kWalledIn = 0;
int PickDirection(int Index, int DirCount);

// Steps a sprite whose front corners lie in a blocking class out of it, pixel
// by pixel, at most half its size. One that cannot be freed so stays where it
// stood.
void UnstickSprite(int Index);

// 1 for the collision classes that stop a walker (walls, statues, water).
float IsBlocked(Colour Colour);
