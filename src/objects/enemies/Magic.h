// The magic bolt ("Magic") of the wizards and of the hero's wand.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitMagic(Projectile& p, int slot, const SpawnArgs& a);  // "Magic"

// Flies straight (the sound "Magic" on its first frame), hurts the hero (a
// wizard's bolt) or enemies (the wand's), and vanishes 20 pixels past the play
// field or two and a half sizes short of the page edge, whichever comes first.
// Flickers in a new random colour every frame.
void UpdateMagic(int Index);

// The hero's magic leaves a flame where it ends while he has the book.
inline constexpr KindTraits kMagicKind{.flameWithBook = true};
