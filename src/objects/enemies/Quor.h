// The Quor ("Quor "), the river monster that surfaces to spit a fireball.
#pragma once

#include "sprites/SpawnValues.h"

void InitQuor(Sprite& s, int slot, const SpawnArgs& a);  // "Quor "

// Surfaces on a random lake cell of the zone amid ripples, stays up for 100
// frames (the only time it can be hit or touched) and spits one fireball at
// the hero, sinks, and stays hidden for a random while before it surfaces
// elsewhere. A zone without lake cells keeps it hidden.
void UpdateQuor(int Index);
