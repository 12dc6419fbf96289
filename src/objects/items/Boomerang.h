// The boomerang of the hero and of the throwing enemies: out, turn, back.
#pragma once

void UseBoomerang();
// Projectiles slot of an "RBoom" or "BBoom".
void UpdateBoomerang(int Index);

// ---- start values, for SpawnSprite
#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitBoomerang(Projectile& p, int slot, const SpawnArgs& a);  // "RBoom", "BBoom"

inline constexpr KindTraits kBoomerangKind{.boomerang = true};
