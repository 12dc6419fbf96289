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

// Moves a sprite whose box lies in a blocking class to the nearest place where
// it is clear, away from its blocked front corners first, at most half its
// size. One that cannot be freed so stays where it stood.
void UnstickSprite(int Index);

// A corner of the box of centre (X, Y) and half size Size lies in a blocking
// class of the collision image, in the terrain's walls under what was painted
// over them, or beyond the play field.
bool InWall(float X, float Y, float Size);

// The sprite's box, moved from (FromX, FromY) to where it is, has a corner
// on a side that led the move in a blocking class.
bool MovedIntoWall(int Index, float FromX, float FromY);

// 1 for the collision classes that stop a walker (walls, statues, water).
float IsBlocked(Colour Colour);
