// The slimes: the small Gel ("Gel  ") and the large Mub ("Mub  "), which
// splits into two Gels.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitGel(Sprite& s, int slot, const SpawnArgs& a);  // "Gel  "
void InitMub(Sprite& s, int slot, const SpawnArgs& a);  // "Mub  "
void UpdateGel(int Index);
void UpdateMub(int Index);

// The hero's boomerang kills a gel outright.
inline constexpr KindTraits kGelKind{.diesToBoomerang = true};
