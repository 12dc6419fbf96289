// The eye boss Orbix ("Orbix") and its satellites ("SOrbi").
#pragma once

#include "core/Math.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitOrbix(Sprite& s, int slot, const SpawnArgs& a);           // "Orbix"
void InitOrbixSatellite(Sprite& s, int slot, const SpawnArgs& a);  // "SOrbi": Value its Orbix, Value2 its angle

// Sends out its eight satellites on its first frame, then drifts while its
// ring of satellites widens, flattens and folds through it; it paints its
// box, and so can be struck, only while the folded ring opens again.
void UpdateOrbix(int Index);
// Circles its eye on the ellipse of the eye's two radii.
void UpdateOrbixSatellite(int Index);

// One frame of the ring's orbit pattern (the eye's Frame2): the radii move
// and the pattern moves on. Draw is the percent draw of the pattern's chances.
using PercentDraw = float (*)(float Percent);
void StepOrbitPattern(Sprite& Eye, PercentDraw Draw = Chance);

// The eye takes no harm from blasts on its walk and dies as an ordinary
// enemy; each satellite that dies is one segment less.
inline constexpr KindTraits kOrbixKind{.walksThroughBlasts = true, .criesWhenHit = true};
inline constexpr KindTraits kOrbixSatelliteKind{.owner = &kOrbixKind, .ownerLoss = OwnerLoss::Segment};
