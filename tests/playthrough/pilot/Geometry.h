// Boxes on the page, where they will be, and where the sword meets.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Hands.h"
#include "playthrough/pilot/Sight.h"

namespace playthrough::pilot {

// The length of (dx, dy), rounded as the C library's hypotf rounds it for
// finite values (the same sum in double), without its call: the loops over
// foes and times ask it millions of times a play-through.
inline float Length(float dx, float dy) {
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// A walk keeps his body this far off a block at rest, and this far off the
// spot beside a block's side where the game feels a push.
inline constexpr float kBlockBerth = 8;
inline constexpr float kLeanBerth = 3;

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

// How far (tx, ty) lies ahead of (x, y) towards side `side` (behind: below 0).
inline float AheadOf(float x, float y, float tx, float ty, int side) {
    return kDx[side] != 0 ? (tx - x) * static_cast<float>(kDx[side]) : (ty - y) * static_cast<float>(kDy[side]);
}

// The thrust tests one point on his centre line, this far ahead of his
// centre as it goes out (north and south nearer than east and west).
inline float ThrustNear(int side) { return side == 1 || side == 3 ? 42.0f : 47.0f; }
inline float ThrustFar(int side) { return side == 1 || side == 3 ? 51.0f : 56.0f; }
// Passes from the key to the thrust's first test: a foe is met where it will be by then.
inline constexpr float kThrustLead = 4;

// Standing at (x, y) facing `side`, the thrust meets the box (inset by
// `inset` pixels, for room to spare).
inline bool ThrustMeets(float x, float y, int side, const Box& b, float inset) {
    const float across = kDx[side] == 0 ? x - b.x : y - b.y;
    if (std::fabs(across) > (kDx[side] == 0 ? b.halfW : b.halfH) - inset) return false;
    const float along = AheadOf(x, y, b.x, b.y, side);
    const float reach = kDx[side] == 0 ? b.halfH : b.halfW;
    return along + reach - inset >= ThrustNear(side) && along - reach + inset <= ThrustFar(side);
}

// The longest run of pixels in the foe's own colour on his centre line
// towards `side`, standing at (x, y), from `from` to `to` pixels ahead of his
// centre. The blade and the beam read one point at a time on that line: what
// lies painted over the foe (a drop on a foe held still) hides it from them,
// whatever its box says.
inline int PaintRun(const Sight& see, float x, float y, int side, const Foe& f, float from, float to) {
    int run = 0, longest = 0;
    for (float along = from; along <= to; ++along) {
        const std::uint32_t c = see.At(x + kDx[side] * along, y + kDy[side] * along);
        const bool its = Blue(c) == f.slot && Red(c) >= Collide::EnemyFirst;
        run = its ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The foe's paint now is where the blade will meet it: it is at rest, or a
// segmented body, whose paint stays on its trail (and whose biting head, ahead
// of its paint, no blade meets). One flashing paints nothing to go by.
inline bool PaintHolds(const Foe& f) { return f.painted && (f.trail || (f.vx == 0 && f.vy == 0)); }

// A foe whose paint holds, and which the thrust from (x, y) towards `side`
// does not read: the blade would pass it by.
inline bool ThrustMissesPaint(const Sight& see, float x, float y, int side, const Foe& f) {
    return PaintHolds(f) && PaintRun(see, x, y, side, f, ThrustNear(side), ThrustFar(side)) == 0;
}

}  // namespace playthrough::pilot
