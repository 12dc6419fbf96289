// The multi-headed dragon boss Zuvorn: its body ("ZuvoM") and its heads
// ("ZuvoH").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitZuvorn(Sprite& s, int slot, const SpawnArgs& a);      // "ZuvoM": Value heads, spawns them
void InitZuvornHead(Sprite& s, int slot, const SpawnArgs& a);  // "ZuvoH": Value2 its body

// One update of the body in Sprites slot Index: it stands, animates and
// touches; it cannot be struck.
void UpdateZuvorn(int Index);
// One update of a head: it fires, wanders on its neck or flies once cut off.
void UpdateZuvornHead(int Index);

// The body is probed from its centre down and takes its heads with it; a
// head is cut off, not killed, while the body lives, and weakens and speeds
// up the body when it dies.
inline constexpr KindTraits kZuvornKind{.contactBox = BodyBox::LowerHalf, .death = Death::Boss,
                                        .partsDieWithIt = true};
inline constexpr KindTraits kZuvornHeadKind{.keepsToNeck = true, .flashBox = BodyBox::Owners, .criesWhenHit = true,
                                            .owner = &kZuvornKind, .ownerLoss = OwnerLoss::Health,
                                            .cutOffWhileOwnerLives = true};
