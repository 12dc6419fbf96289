// The Bubble ("Bubbl"), which cannot be struck and curses the sword.
#pragma once

#include "sprites/SpawnValues.h"

void InitBubble(Sprite& s, int slot, const SpawnArgs& a);  // "Bubbl"

// The sword curse: a touch starts (or restarts) the curse's five seconds;
// the curse timer's handler ends it.
void StartBubbleCurse();
void EndBubbleCurse();
