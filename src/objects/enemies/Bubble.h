// The Bubble ("Bubbl"), which cannot be struck and curses the sword.
#pragma once

#include "sprites/SpawnValues.h"

void InitBubble(Sprite& s, int slot, const SpawnArgs& a);  // "Bubbl"
void UpdateBubble(int Index);

// The sword curse: a touch starts (or restarts) the curse's five seconds;
// the curse timer's handler ends it. While it runs, nothing but its end may
// open the attack latch (the attack cool-down leaves it closed).
void StartBubbleCurse();
void EndBubbleCurse();
bool BubbleCurseRunning();
