// The hero's picture: pose, tunic colour, hurt flash, raft, shield and the
// blob holding him.
#pragma once

#include "platform.h"

// Draws the hero as he looks now onto Dest; changes no game state.
void DrawPlayerImage(Handle Dest);
