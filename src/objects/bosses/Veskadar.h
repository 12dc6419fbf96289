// The giant urchin boss Veskadar ("Veska") and its minis ("MVesk").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitVeskadar(Sprite& s, int slot, const SpawnArgs& a);       // "Veska"
void InitSmallVeskadar(Sprite& s, int slot, const SpawnArgs& a);  // "MVesk": Value2 the big one

void UpdateVeskadar(int Index);
void UpdateSmallVeskadar(int Index);

// The big Veskadar counts its small ones in its health.
inline constexpr KindTraits kVeskadarKind{.death = Death::Boss};
inline constexpr KindTraits kSmallVeskadarKind{.criesWhenHit = true, .death = Death::BossPart,
                                               .owner = &kVeskadarKind, .ownerLoss = OwnerLoss::Count};
