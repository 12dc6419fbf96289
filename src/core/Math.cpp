// Random draws and direction helpers. All draws come from the platform's one
// generator, so a fixed seed replays a whole run.
#include "core/Math.h"

#include <array>
#include <cmath>

#include "diagnostics/Error.h"
#include "platform.h"

float Chance(float Percent) {
    const float roll = 100.0f * RandomNext();
    return Percent >= roll ? 1.0f : 0.0f;
}

float RandomRange(float Range, float Base, float Exclude, std::string& Sign) {
    // A range of at most one value draws Base (or, below 0, Base - 1 but for
    // an exact 0); excluding that value would redraw for ever. That is a
    // caller's mistake, reported instead of hanging.
    if (Range >= 0 && Range <= 1 && Base == Exclude) ErrorRaise(kErrorIllegalCall);
    if (Range < 0 && Range >= -1 && Base - 1 == Exclude) ErrorRaise(kErrorIllegalCall);
    float value;
    do {
        const float scaled = Range * RandomNext();
        value = Base + std::floor(scaled);
    } while (value == Exclude);
    // The sign roll is drawn on every call, so a seeded sequence does not
    // depend on which sign a caller passes.
    const float heads = Chance(50);
    if (Sign == "~" && heads == 1) Sign = "-";
    return Sign == "-" ? -value : value;
}

float RandomRange(float Range, float Base, float Exclude, std::string_view Sign) {
    std::string sign(Sign);
    return RandomRange(Range, Base, Exclude, sign);
}

int OppositeDirection(int Dir) {
    static constexpr std::array<int, 5> kOpposite = {0, 3, 4, 1, 2};  // none, N, E, S, W
    return Dir >= 1 && Dir <= 4 ? kOpposite[static_cast<std::size_t>(Dir)] : 0;
}
