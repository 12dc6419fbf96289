// The hero in the collision image: his walk animation, his body (a square cut
// along its diagonals into four sides, or the attack box) and the two probe
// points on his leading edge.
#pragma once

#include "platform.h"

// Steps the walk animation and paints the body, or only the attack box while
// the sword or wand swings. Makes CollisionImage the drawing destination.
void DrawPlayer();

// Reads the collision image at the two probe points of the leading edge, each
// CheckOffset in from a corner, SpriteSize ahead of the centre. A point off the
// page reads as wall (the page's edge stops the hero; it names no slot). A
// Direction outside 1..4 leaves both colours as they were.
void ProbeAhead(Colour& Colour1, Colour& Colour2);
