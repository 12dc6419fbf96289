// A foe about to touch him that the sword does not meet (beside him, on the
// slant, or one the blade does not hurt): a step to where the foes stay
// farthest off. Hurt, he keeps a wider berth, and comes again once the foe
// is in line.
#include <algorithm>
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr int kSteps = 5;        // each way is looked at this many steps on
constexpr float kLook = 8;       // passes looked ahead
constexpr float kMargin = 4;     // kept clear of a touch
constexpr float kHurt = 40;      // for a moment after a hurt
constexpr int kRecover = 90;     // that moment
constexpr float kWidest = 32;    // passing a foe whose touch costs half his health

}  // namespace

// The distance is measured corner to corner, so a step away on either axis
// counts. A foe kept well off may come at him as fast as it has been seen to
// go.
float Clearance(const Pass& p, float x, float y) {
    const Sight& see = p.see;
    const bool hurt = p.frame - p.memory.hurtAt < kRecover;
    float nearest = 1e9f;
    for (const Foe& f : see.foes) {
        if (f.red == 0 && !f.painted) continue;  // never seen to touch
        const bool wide = !p.engaged && f.Dangerous(see.health);
        const float berth = hurt ? kHurt : wide ? kWidest : kMargin;
        for (float t = 0; t <= kLook; t += 2) {
            Box b = Ahead(f, t);
            if (wide) b.halfW += f.speed * t, b.halfH += f.speed * t;
            const float gx = std::max(0.0f, std::fabs(x - b.x) - b.halfW - see.half);
            const float gy = std::max(0.0f, std::fabs(y - b.y) - b.halfH - see.half);
            nearest = std::min(nearest, std::hypot(gx, gy) - berth);
        }
    }
    return nearest;
}

namespace {

// The nearest foe's centre from (x, y): a tie-break, farther is better.
float Distance(const Sight& see, float x, float y) {
    float nearest = 1e9f;
    for (const Foe& f : see.foes)
        if (f.red != 0 || f.painted) nearest = std::min(nearest, std::hypot(x - f.x, y - f.y));
    return nearest;
}

}  // namespace

bool BackOff(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    const float now = Clearance(p, see.x, see.y);
    if (now > 0) return false;
    // Each way looked at a few steps on (as far as the ground lets him go).
    int best = 0;
    float bestGap = now, bestFar = Distance(see, see.x, see.y);
    for (int d = 1; d <= 4; ++d) {
        if ((p.unsafe & (1u << d)) != 0) continue;
        float x = see.x, y = see.y;
        for (int step = 0; step < kSteps && p.ground.Open(x, y, d); ++step) x += kDx[d] * kStep, y += kDy[d] * kStep;
        if (x == see.x && y == see.y) continue;
        const float gap = Clearance(p, x, y), far = Distance(see, x, y);
        if (gap > bestGap + 0.5f || (gap > bestGap - 0.5f && far > bestFar + 1)) best = d, bestGap = gap, bestFar = far;
    }
    if (best == 0) return false;
    p.hands.Move(best);
    p.fighting = true;
    p.by = "back off";
    return true;
}

}  // namespace playthrough::pilot
