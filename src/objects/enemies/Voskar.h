// The Voskar ("RVosk", "BVosk"), an armoured walking knight.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitVoskar(Sprite& s, int slot, const SpawnArgs& a);  // "RVosk", "BVosk"
void UpdateVoskar(int Index);

// The Voskar's shield is its face.
inline constexpr KindTraits kVoskarKind{.shieldFace = true};
