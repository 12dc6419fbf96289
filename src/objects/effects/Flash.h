// The fade flash ("Flash") of the bomb's explosion, which lights an unlit
// zone for a moment.
#pragma once

#include "sprites/SpawnValues.h"

void InitFlash(Special& s, int slot, const SpawnArgs& a);  // "Flash"

// One frame of the flash in special slot Index: in an unlit zone it lights the
// field and lets the dark return over 25 frames; in a lit one it just goes.
void UpdateFlash(int Index);
