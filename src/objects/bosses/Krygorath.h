// The horned dragon boss Krygorath ("Kryg "), which paces the right half of
// its room and spits a fan of three fireballs ("TFire").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitKrygorath(Sprite& s, int slot, const SpawnArgs& a);  // "Kryg "
void UpdateKrygorath(int Index);

// The Krygorath stands on four cells from its top left one.
inline constexpr KindTraits kKrygorathKind{.contactBox = BodyBox::TwoByTwo, .flashBox = BodyBox::TwoByTwo,
                                           .criesWhenHit = true, .death = Death::Boss};
