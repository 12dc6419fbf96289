// The one-eyed crab boss Yovex ("RYove", "BYove").
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitYovex(Sprite& s, int slot, const SpawnArgs& a);  // "?Yove"

void UpdateYovex(int Index);
void MoveYovex(int Index);       // one step of the walk: sets MoveX and MoveY
void UpdateYovexEye(int Index);  // one step of the eye

// Only arrows hurt the Yovex, one point each; the blue one is drawn wide
// and cries out when hit.
inline constexpr KindTraits kBlueYovexKind{.flashBox = BodyBox::Wide, .criesWhenHit = true, .swordProof = true,
                                           .shotDamage = 1, .death = Death::Boss};
inline constexpr KindTraits kYovexKind{.swordProof = true, .shotDamage = 1, .death = Death::Boss,
                                       .variantCodes = Whole("BYove"), .variant = &kBlueYovexKind};
