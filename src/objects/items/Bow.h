// The bow: each shot costs one unit of money; arrows of the hero and of the
// goblins fly straight until they leave the field or hit.
#pragma once

void UseBow();
// Projectiles slot of an arrow (code ending "Arro").
void UpdateArrow(int Index);

// ---- start values, for SpawnSprite
#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitArrow(Projectile& p, int slot, const SpawnArgs& a);  // "?Arro"

// Arrows pass the Yovex's weak point; the silver one also the final boss's armour.
inline constexpr KindTraits kSilverArrowKind{.arrow = true, .silverArrow = true};
inline constexpr KindTraits kArrowKind{.arrow = true, .variantCodes = Whole("BArro"), .variant = &kSilverArrowKind};
