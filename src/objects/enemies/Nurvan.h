// The sand burrowers: the red Nurvan ("RNurv") surfaces ahead of the hero,
// the blue one ("BNurv") wanders under the ground and above it.
#pragma once

#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitNurvan(Sprite& s, int slot, const SpawnArgs& a);  // "RNurv", "BNurv"
void UpdateRedNurvan(int Index);
void UpdateBlueNurvan(int Index);

// A Nurvan hurts by touch only in its attacking stage.
inline constexpr KindTraits kRedNurvanKind{.touch = Touch::InStage, .touchStage = 3};
inline constexpr KindTraits kBlueNurvanKind{.touch = Touch::InStage, .touchStage = 4};
