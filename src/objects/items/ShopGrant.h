// A bought item ("ISold"): held up, then granted and saved.
#pragma once

// Specials slot of the "ISold".
void TakeShopItem(int Index);

// ---- start values, for SpawnSprite
#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitShopItem(Special& s, int slot, const SpawnArgs& a);  // "ISold": Value the item kind

// A bought item held up over the hero's head: the money counter waits for it.
inline constexpr KindTraits kShopItemKind{.purchase = true};
