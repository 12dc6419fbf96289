// The blade trap ("Trap "): it dashes at a hero in its row or column and
// slides back home.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitTrap(Sprite& s, int slot, const SpawnArgs& a);  // "Trap "

// Rests until the hero's centre lies within its row or column band, however
// far and whatever lies between; then dashes that way until its leading edge
// meets something (the walker's probe ends the dash), turns, slides back at a
// third of the speed and snaps onto its home. Paints the trap class, which
// the hero's contact takes as an enemy but the sword and shots pass by.
void UpdateTrap(int Index);

// What the sprite system knows of a blade trap.
inline constexpr KindTraits kTrapKind{.bladeTrap = true};
