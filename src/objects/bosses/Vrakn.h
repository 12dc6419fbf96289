// The final boss Vrakn ("Vrask"): unseen while it roams, shown only in the
// window a sword strike opens, and ended by the silver arrow.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitVrakn(Sprite& s, int slot, const SpawnArgs& a);  // "Vrask"

void UpdateVrakn(int Index);
// One pass of its death, while its health is gone; the last pass leaves the
// relic and frees the slot.
void KillVrakn(int Index);

// The final boss dies over many passes in its own sequence.
inline constexpr KindTraits kVraknKind{.death = Death::FinalBoss, .deathSequence = KillVrakn};
