// A foe about to touch him that the sword does not meet (beside him, on the
// slant, or one the blade does not hurt): a step to where the foes stay
// farthest off. Hurt, he keeps a wider berth, and comes again once the foe
// is in line. He backs off only to a spot out of every foe's reach (where
// it goes, and where it has walked to and fro lately): into a corner at the
// end of a foe's beat, it comes back and pins him there. Where no step
// straight back reaches such a spot, a walk round the foes does, its way
// clear of their touch as they go.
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
constexpr float kReachLook = 30;  // passes a back-off spot is looked ahead for the foes going as they go
constexpr float kBeatAcross = 12;  // a beat no wider than this across its line is a patrol
constexpr int kWalkLongest = 60;  // steps of a walk to such a spot looked at for a foe's touch
constexpr int kEdgeSteps = 8;     // steps to the page's edge that still count as cornered by it

// Counted as a foe: seen to touch.
bool Counted(const Foe& f) { return f.red != 0 || f.painted; }

// The berth kept from f, and whether it is one that may come at him as fast
// as it has been seen to go.
float Berth(const Pass& p, const Foe& f, bool* wide) {
    *wide = !p.engaged && !f.resting && f.Dangerous(p.see.health);
    if (f.resting) return kTouchGap;
    if (p.frame - p.memory.hurtAt < kRecover) return kHurt;
    return *wide ? kWidest : kTouchGap;
}

// How far (x, y) lies outside the berth kept from box b.
float Outside(const Sight& see, float x, float y, const Box& b, float berth) {
    const float gx = std::max(0.0f, std::fabs(x - b.x) - b.halfW - see.half);
    const float gy = std::max(0.0f, std::fabs(y - b.y) - b.halfH - see.half);
    return Length(gx, gy) - berth;
}

}  // namespace

// The distance is measured corner to corner, so a step away on either axis
// counts. A foe kept well off may come at him as fast as it has been seen to
// go; a trap at rest comes at him only down his line (a dash, which Dodge
// answers), so it is kept off by the margin alone.
float Clearance(const Pass& p, float x, float y) {
    float nearest = 1e9f;
    for (const Foe& f : p.see.foes) {
        if (!Counted(f)) continue;
        bool wide = false;
        const float berth = Berth(p, f, &wide);
        for (float t = 0; t <= kLook; t += 2) {
            Box b = Ahead(f, t);
            if (wide) b.halfW += f.speed * t, b.halfH += f.speed * t;
            nearest = std::min(nearest, Outside(p.see, x, y, b, berth));
        }
    }
    return nearest;
}

namespace {

// It walks to and fro along one row or column (a beat it comes back along):
// one that wanders over the field has no beat to keep out of, or nowhere
// near it would be out of its reach.
bool Patrols(const Foe& f) {
    if (f.beat.halfW <= 0 || f.resting) return false;
    return std::min(f.beat.halfW - f.halfW, f.beat.halfH - f.halfH) <= kBeatAcross;
}

// No foe comes within the berth of (x, y) going as it goes for a while, nor
// has one walked there lately.
bool OutOfReach(const Pass& p, float x, float y) {
    for (const Foe& f : p.see.foes) {
        if (!Counted(f)) continue;
        bool wide = false;
        const float berth = Berth(p, f, &wide);
        // Where it goes: the box from here to where it will be (a straight way's boxes all lie in it).
        const Box to = Ahead(f, kReachLook);
        Box going = f;
        going.x = (f.x + to.x) / 2, going.halfW = f.halfW + std::fabs(to.x - f.x) / 2;
        going.y = (f.y + to.y) / 2, going.halfH = f.halfH + std::fabs(to.y - f.y) / 2;
        if (wide) going.halfW += f.speed * kLook, going.halfH += f.speed * kLook;
        if (Outside(p.see, x, y, going, berth) <= 0) return false;
        if (Patrols(f) && Outside(p.see, x, y, f.beat, berth) <= 0) return false;
    }
    return true;
}

// The nearest foe's centre from (x, y): a tie-break, farther is better.
float Distance(const Sight& see, float x, float y) {
    float nearest = 1e9f;
    for (const Foe& f : see.foes)
        if (Counted(f)) nearest = std::min(nearest, Length(x - f.x, y - f.y));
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
// out (and said so); with `reached`, one that ends in a foe's reach.
int Way(const Pass& p, unsigned barred, float now, bool* shunned, bool reached) {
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
        if (!reached && !OutOfReach(p, x, y)) continue;
        const float gap = Clearance(p, x, y), far = Distance(see, x, y);
        if (gap > bestGap + 0.5f || (gap > bestGap - 0.5f && far > bestFar + 1)) best = d, bestGap = gap, bestFar = far;
    }
    return best;
}

// The first step of the shortest walk round the foes and the traps' lines to
// a spot out of the foes' reach, where none of them touches him on the way
// going as it goes; 0 none.
int WalkOut(Pass& p, unsigned barred) {
    const Sight& see = p.see;
    Keep keep;
    for (const Foe& f : see.foes)
        if (Counted(f)) keep.push_back(f);
    for (const Box& r : see.rests) keep.push_back(r);
    for (const Box& t : see.traps)
        for (const Box& r : see.rests)
            if (r.slot == t.slot && r.x == t.x && r.y == t.y) {
                Box row = t, column = t;
                row.halfW = column.halfH = 1e4f;
                row.halfH -= see.half - 2, column.halfW -= see.half - 2;  // his centre off it: Kept adds his size
                keep.push_back(row);
                keep.push_back(column);
            }
    Target out;
    out.at = [&](float x, float y) { return OutOfReach(p, x, y) && !TrapsMeet(see, x, y); };
    const int d = p.ground.Walk(see, out, keep, true);
    if (d <= 0 || (barred & (1u << d)) != 0) return 0;
    const std::vector<Point> path = p.ground.Path(kWalkLongest);
    for (std::size_t t = 0; t < path.size(); ++t)
        for (const Foe& f : see.foes)
            if (Counted(f) && Touches(path[t].x, path[t].y, see.half, Ahead(f, static_cast<float>(t + 1)), 0)) return 0;
    return d;
}

// Cornered by the page's edge outdoors: the zone beyond it, a few steps
// away, is out of every foe's reach, and he comes straight back in (as he
// does when a hit throws him over an edge).
int OverTheEdge(Pass& p, unsigned barred) {
    if (p.see.room) return 0;
    Target out;
    out.out = [](int blue) { return blue >= 1 && blue <= 4 && !Beyond(blue).empty(); };
    const int d = p.ground.Walk(p.see, out);
    if (d <= 0 || (barred & (1u << d)) != 0) return 0;
    if (static_cast<int>(p.ground.Path(kEdgeSteps + 1).size()) > kEdgeSteps) return 0;
    return d;
}

}  // namespace

bool BackOff(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    const float now = Clearance(p, see.x, see.y);
    if (now > 0) return false;
    const unsigned barred = p.unsafe | Balked(p);
    bool shunned = false;
    int best = Way(p, barred, now, &shunned, false);
    if (best == 0) best = WalkOut(p, barred);
    if (best == 0) best = Way(p, barred, now, &shunned, true);
    if (best == 0 && shunned) best = Way(p, barred, now, nullptr, true);
    if (best == 0) best = OverTheEdge(p, barred);
    if (best == 0) return false;
    Held(p, best);
    p.hands.Move(best);
    p.fighting = true;
    p.by = "back off";
    return true;
}

}  // namespace playthrough::pilot
