// Start values that several enemy kinds share the shape of: the walkers'
// table rows and the colour variants.
#pragma once

#include <span>
#include <string_view>

#include "sprites/SpawnValues.h"

// The starting values of a kind that begins with a random walk, one row per
// code. A family row ("*Vosk") holds the values shared by all codes of the
// family: a code of the family without a row of its own gets only those.
struct WalkerStart {
    std::string_view code;
    float speed;
    int16 walkBase, walkRange;
    int16 maxDelay, animationDelay;
    int16 frame, frame2;
    StartSize size;
    float damage;
    int16 health, lootGroup;
    int16 stage, flying;
    int16 maxCount2, probeTurns;
};

// The wander start of a walker: direction and first walk drawn, the row of
// its code (or else of Family) written, hostile. The step is the kind's to
// take: most step at once in the drawn direction, some change Speed first.
// A code with no row is a fault of the kind's table (error 5).
void StartWalker(Sprite& s, const SpawnArgs& a, std::span<const WalkerStart> rows, std::string_view family = {});

// A kind whose colours differ in their second picture row and loot group only.
struct ColourValues {
    const char* code;
    int16 frame2;
    int16 lootGroup;
};
// Writes the row of the sprite's code; a code without a row writes nothing.
void StartColour(Sprite& s, const SpawnArgs& a, std::span<const ColourValues> colours);
