// The segmented bodies: the fire snake ("FSnak") and the burrowing worms
// ("RBurw", "BBurw"), six segments on the trail of an unseen head. The
// spawner gives each its trail row (SnakeNum) before the start.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitSnake(Sprite& s, int slot, const SpawnArgs& a);   // "FSnak"
void InitBurwix(Sprite& s, int slot, const SpawnArgs& a);  // "?Burw"

// One pass of a segmented body in Sprites slot Index: it walks, its trail
// shifts and its segments are drawn and painted along the trail.
void UpdateSnake(int Index);

// The fire snake cries out as a boss when hit; the worms do not.
inline constexpr KindTraits kFireSnakeKind{.criesWhenHit = true};
inline constexpr KindTraits kSnakeKind{.variantCodes = Whole("FSnak"), .variant = &kFireSnakeKind};
