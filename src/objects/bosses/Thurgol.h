// The bomb-eating lizard boss Thurgol ("Thurg").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitThurgol(Sprite& s, int slot, const SpawnArgs& a);  // "Thurg"
void UpdateThurgol(int Index);

// Thurgol swallows bombs: a blast on its walk does nothing, one where it
// stands stuns it, and a bomb before its mouth is noticed.
inline constexpr KindTraits kThurgolKind{.walksThroughBlasts = true, .eatsBombs = true, .death = Death::Boss};
