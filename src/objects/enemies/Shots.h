// What every enemy shot shares.
#pragma once

#include "platform.h"

// A shot has left the play field when it is more than 20 pixels outside it,
// off the page, or above the status bar's lower edge (y 200). All strict: a
// shot exactly on a bound is still in. A big shot keeps PageMargin pixels off
// the page edges and the status bar.
bool ShotLeftField(float X, float Y, float PageMargin = 0);

// The flicker of the fireball and the magic bolt: three random colour parts
// (blue, green, red, each 1..254) replace OldColour in a copy of Image, put
// scaled into the square of half size Size around (X, Y) on the sprite layer,
// and freed. A shot no longer drawn (Draw false) still makes the three draws,
// so seeded runs replay, but no copy.
void PutRecoloured(Handle Image, Colour OldColour, float X, float Y, float Size, bool Draw);

// One step of a straight shot in Projectiles slot Index: moves it, removes it
// once it has left the field, and tests it against the hero. True while it is
// still in flight, to be drawn.
bool FlyStraightShot(int Index);
