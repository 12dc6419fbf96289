// The flyers: the bats "Skrae" and "RSkra" and the spinner "Vrill". The
// fairy ("Fairy", a drop) starts as a flyer too.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitFlyer(Sprite& s, int slot, const SpawnArgs& a);  // "Skrae", "Vrill", "RSkra", "Fairy"
void UpdateFlyer(int Index);  // "Skrae", "Vrill", "RSkra"

// The hero's boomerang kills the small fliers outright, not the Vrill.
inline constexpr KindTraits kSmallFlyerKind{.diesToBoomerang = true};
inline constexpr KindTraits kFlyerKind{.variantCodes = Whole("Skrae|RSkra"), .variant = &kSmallFlyerKind};
