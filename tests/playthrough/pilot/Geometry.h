// Boxes on the page, where they will be, and where the sword meets.
#pragma once

#include <cmath>

#include "playthrough/pilot/Hands.h"
#include "playthrough/pilot/Sight.h"

namespace playthrough::pilot {

// The box t passes on, at the speed it goes now.
inline Box Ahead(const Box& b, float t) {
    Box a = b;
    a.x += b.vx * t;
    a.y += b.vy * t;
    return a;
}

// A square body of half size `half` at (x, y) overlaps the box, with `margin` to spare.
inline bool Touches(float x, float y, float half, const Box& b, float margin) {
    return std::fabs(x - b.x) < half + b.halfW + margin && std::fabs(y - b.y) < half + b.halfH + margin;
}

inline float Gap(float x, float y, const Box& b) {
    return std::fmax(std::fabs(x - b.x) - b.halfW, std::fabs(y - b.y) - b.halfH);
}

// The thrust tests one point on his centre line, this far ahead of his
// centre as it goes out (north and south nearer than east and west).
inline float ThrustNear(int side) { return side == 1 || side == 3 ? 42.0f : 47.0f; }
inline float ThrustFar(int side) { return side == 1 || side == 3 ? 51.0f : 56.0f; }

// Standing at (x, y) facing `side`, the thrust meets the box (inset by
// `inset` pixels, for room to spare).
inline bool ThrustMeets(float x, float y, int side, const Box& b, float inset) {
    const float across = kDx[side] == 0 ? x - b.x : y - b.y;
    if (std::fabs(across) > (kDx[side] == 0 ? b.halfW : b.halfH) - inset) return false;
    const float along = kDx[side] != 0 ? (b.x - x) * static_cast<float>(kDx[side]) : (b.y - y) * static_cast<float>(kDy[side]);
    const float reach = kDx[side] == 0 ? b.halfH : b.halfW;
    return along + reach - inset >= ThrustNear(side) && along - reach + inset <= ThrustFar(side);
}

}  // namespace playthrough::pilot
