// The Fenkar ("RFenk", "BFenk"), a walker that pauses to throw a boomerang.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitFenkar(Sprite& s, int slot, const SpawnArgs& a);  // "RFenk", "BFenk"

void UpdateFenkar(int Index);

// A hurt Fenkar loses the boomerang it has out.
inline constexpr KindTraits kFenkarKind{.losesBoomerangWhenHurt = true};
