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

constexpr int kStepsBack = 5;    // each way is looked at this many steps on
constexpr float kLook = 8;       // passes looked ahead
constexpr float kTouchGap = 4;   // kept clear of a touch
constexpr float kHurt = 40;      // for a moment after a hurt
constexpr int kRecover = 90;     // that moment
constexpr float kWidest = 32;    // passing a foe whose touch costs half his health
constexpr int kBalk = 24;        // frames a way is held without a step before it is given up
constexpr int kGap = 4;          // frames between two passes that hold a way on

}  // namespace

// The distance is measured corner to corner, so a step away on either axis
// counts. A foe kept well off may come at him as fast as it has been seen to
// go; a trap at rest comes at him only down his line (a dash, which Dodge
// answers), so it is kept off by the margin alone.
float Clearance(const Pass& p, float x, float y) {
    const Sight& see = p.see;
    const bool hurt = p.frame - p.memory.hurtAt < kRecover;
    float nearest = 1e9f;
    for (const Foe& f : see.foes) {
        if (f.red == 0 && !f.painted) continue;  // never seen to touch
        const bool wide = !p.engaged && !f.resting && f.Dangerous(see.health);
        const float berth = f.resting ? kTouchGap : hurt ? kHurt : wide ? kWidest : kTouchGap;
        for (float t = 0; t <= kLook; t += 2) {
            Box b = Ahead(f, t);
            if (wide) b.halfW += f.speed * t, b.halfH += f.speed * t;
            const float gx = std::max(0.0f, std::fabs(x - b.x) - b.halfW - see.half);
            const float gy = std::max(0.0f, std::fabs(y - b.y) - b.halfH - see.half);
            nearest = std::min(nearest, Length(gx, gy) - berth);
        }
    }
    return nearest;
}

namespace {

// The nearest foe's centre from (x, y): a tie-break, farther is better.
float Distance(const Sight& see, float x, float y) {
    float nearest = 1e9f;
    for (const Foe& f : see.foes)
        if (f.red != 0 || f.painted) nearest = std::min(nearest, Length(x - f.x, y - f.y));
    return nearest;
}

// A way held for a while that has not moved him (the game holds him where
// the ground looks open) is left off while he stands on that spot.
unsigned Balked(Pass& p) {
    Memory::Zone::Retreat& r = p.memory.zone.retreat;
    const bool still = r.x == p.see.x && r.y == p.see.y;
    if (!still || r.last < p.frame - kGap) {
        if (!still) r.balked = 0;
        r.way = 0;
    }
    if (r.way != 0 && p.frame - r.since >= kBalk) r.balked |= 1u << r.way, r.way = 0;
    return r.balked;
}

void Held(Pass& p, int way) {
    Memory::Zone::Retreat& r = p.memory.zone.retreat;
    if (r.way != way) r.way = way, r.since = p.frame, r.x = p.see.x, r.y = p.see.y;
    r.last = p.frame;
}

// Where a trap rests (it comes back there from its dash), or in the line of
// one at rest (it dashes down that line as soon as he stands in it).
bool TrapsMeet(const Sight& see, float x, float y) {
    for (const Box& r : see.rests)
        if (Touches(x, y, see.half, r, 0)) return true;
    for (const Box& t : see.traps)
        for (const Box& r : see.rests) {
            const bool resting = r.slot == t.slot && r.x == t.x && r.y == t.y;
            if (resting && (std::fabs(x - t.x) < t.halfW || std::fabs(y - t.y) < t.halfH)) return true;
        }
    return false;
}

// The way that takes him farthest out of the foes' touch, each looked at a
// few steps on (as far as the ground lets him go); 0 none better than
// standing. With `shunned`, a way that ends where a trap meets him is left
// out (and said so).
int Way(const Pass& p, unsigned barred, float now, bool* shunned) {
    const Sight& see = p.see;
    int best = 0;
    float bestGap = now, bestFar = Distance(see, see.x, see.y);
    for (int d = 1; d <= 4; ++d) {
        if ((barred & (1u << d)) != 0) continue;
        float x = see.x, y = see.y;
        for (int step = 0; step < kStepsBack && p.ground.Open(x, y, d); ++step) x += kDx[d] * kStep, y += kDy[d] * kStep;
        if (x == see.x && y == see.y) continue;
        if (shunned != nullptr && TrapsMeet(see, x, y)) {
            *shunned = true;
            continue;
        }
        const float gap = Clearance(p, x, y), far = Distance(see, x, y);
        if (gap > bestGap + 0.5f || (gap > bestGap - 0.5f && far > bestFar + 1)) best = d, bestGap = gap, bestFar = far;
    }
    return best;
}

}  // namespace

bool BackOff(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    const float now = Clearance(p, see.x, see.y);
    if (now > 0) return false;
    const unsigned barred = p.unsafe | Balked(p);
    bool shunned = false;
    int best = Way(p, barred, now, &shunned);
    if (best == 0 && shunned) best = Way(p, barred, now, nullptr);
    if (best == 0) return false;
    Held(p, best);
    p.hands.Move(best);
    p.fighting = true;
    p.by = "back off";
    return true;
}

}  // namespace playthrough::pilot
