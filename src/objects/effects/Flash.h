// The fade flash ("Flash") of the bomb's explosion, which lights an unlit
// zone for a moment.
#pragma once

#include "sprites/SpawnValues.h"

void InitFlash(Special& s, int slot, const SpawnArgs& a);  // "Flash"
