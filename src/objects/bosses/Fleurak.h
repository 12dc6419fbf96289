// The four-headed plant boss Fleurak: its core ("FleuM") and its heads
// ("FleuN", "FleuE", "FleuS", "FleuW").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitFleurak(Sprite& s, int slot, const SpawnArgs& a);      // "FleuM": spawns its four heads
void InitFleurakHead(Sprite& s, int slot, const SpawnArgs& a);  // "Fleu?": Value2 its core

void UpdateFleurak(int Index);
void UpdateFleurakHead(int Index);

// The core takes no harm from blasts on its walk; neither it nor its heads
// hurt by touch. Each head that dies weakens and speeds up the core.
inline constexpr KindTraits kFleurakKind{.touch = Touch::Harmless, .walksThroughBlasts = true,
                                         .criesWhenHit = true, .death = Death::Boss};
inline constexpr KindTraits kFleurakHeadKind{.touch = Touch::Harmless, .criesWhenHit = true, .death = Death::BossPart,
                                             .owner = &kFleurakKind, .ownerLoss = OwnerLoss::Health};
