// The walk-pause-shoot step that the Pindrel, Grudlin, Qarnel and Fenkar
// share: walk a leg, pause, and at the pause's count 10 maybe fire ahead.
#pragma once

#include "core/Records.h"
#include "core/Table.h"
#include <string_view>

#include "platform.h"

// The frame of the pause on which a shot can come.
constexpr int kShotMoment = 10;

struct ShooterKind {
    const Table2<Handle, 4, 4>& images;
    Colour flashColour;
    bool contactFirst;     // contact test before the count down (all but the Pindrel)
    float percent;         // chance of a shot at the moment; 100 shoots every pause without a draw
    bool drawEveryFrame;   // the chance is drawn on every pausing frame, not only at the moment
    void (*walk)(int Index);
    void (*shoot)(int Index);
};

// The plain walk of a leg: four directions, no charge.
void WalkLeg(int Index);

// One frame of Sprites slot Index: hurt flash, or walk / pause (and shoot),
// then animate, draw and paint the hit box.
void RunShooterStep(int Index, const ShooterKind& kind);

// Fires Code from the shooter's centre in the direction it faces.
void FireAhead(int Index, std::string_view Code, float Value = 0);
