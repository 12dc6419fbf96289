// The Ossifar ("Ossif", and "KOssi", which carries a key), a walking skeleton.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitOssifar(Sprite& s, int slot, const SpawnArgs& a);  // "Ossif", "KOssi"
void UpdateOssifar(int Index);  // both codes

// The key-carrying Ossifar leaves its key, in the zone's grid too.
inline constexpr KindTraits kKeyOssifarKind{.leaves = "P-Key"};
inline constexpr KindTraits kOssifarKind{.variantCodes = Whole("KOssi"), .variant = &kKeyOssifarKind};
