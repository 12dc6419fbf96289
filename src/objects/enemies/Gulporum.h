// The Gulporum ("Gulpo"), which takes the hero in and holds him.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitGulporum(Sprite& s, int slot, const SpawnArgs& a);  // "Gulpo"
void UpdateGulporum(int Index);

// Takes the hero into the Gulporum in Sprites slot Index: its damage once, a
// chance of losing the magic shield, pulled to its centre facing south. A
// hero already held is not taken again. kReleaseHero lets him go where he is.
inline constexpr int kReleaseHero = -1;
void HoldPlayer(int Index);

// The Gulporum does not hurt by touch: it takes the hero in.
inline constexpr KindTraits kGulporumKind{.touch = Touch::TakesHero};
