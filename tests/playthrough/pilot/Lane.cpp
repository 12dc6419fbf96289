// A foe that fires ahead of it as it goes, shots his shield does not stop
// (one that charges down the line it sees him on, firing as it comes): its
// next shot begins too near to step out of, so the line ahead of it is no
// place to stand. One that stands (held by a wall it charges into) fires on
// down the way it faces, and keeps charging for as long as he stays in line.
// Standing there, a step across and out of it, or the shortest walk out
// where it runs into a dead end.
#include <cmath>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kLineAhead = 260;  // its line this far ahead: farther off, a shot leaves time to step aside
constexpr float kGoing = 0.5f;  // a pace below this on an axis is none
constexpr int kSteps = 14;      // each way is looked at this many steps on (across a whole lane)

// The side a foe goes towards, from its pace; one that stands, the side it
// faces; 0 when it goes on the slant.
int Heading(const Foe& f) {
    const bool alongX = std::fabs(f.driftX) >= kGoing, alongY = std::fabs(f.driftY) >= kGoing;
    if (!alongX && !alongY) return f.facing >= 1 && f.facing <= 4 ? f.facing : 0;
    if (alongX == alongY) return 0;
    if (alongX) return f.driftX > 0 ? 2 : 4;
    return f.driftY > 0 ? 3 : 1;
}

// For each line ahead of a foe that fires down it that (x, y) lies in, no
// farther than `reach`: bit d, the way towards that foe.
unsigned Lines(const Sight& see, float x, float y, float reach) {
    unsigned towards = 0;
    for (const Foe& f : see.foes) {
        if (!f.firesAhead || !(f.painted || f.flashing)) continue;
        const int d = Heading(f);
        if (d == 0) continue;
        const float along = (x - f.x) * kDx[d] + (y - f.y) * kDy[d];
        const float across = kDx[d] == 0 ? std::fabs(x - f.x) : std::fabs(y - f.y);
        if (along > 0 && along < reach && across < (kDx[d] == 0 ? f.halfW : f.halfH) + see.half)
            towards |= 1u << Opposite(d);
    }
    return towards;
}

bool InLine(const Sight& see, float x, float y, float reach) { return Lines(see, x, y, reach) != 0; }

// Out of every such line, however far: fleeing down one only keeps him in it.
bool OutOfLines(const Sight& see, float x, float y) { return !InLine(see, x, y, 1e9f); }

}  // namespace

bool InLane(const Sight& see, float x, float y) { return InLine(see, x, y, kLineAhead); }

bool LeaveLane(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !InLane(see, see.x, see.y)) return false;
    // The way out in the fewest steps (one into a foe's touch after every
    // other), the foes farthest off between equals. Down a line towards the
    // foe that fires down it is no way out: past it only through it, and
    // into its next shot sooner.
    const unsigned barred = p.unsafe | Lines(see, see.x, see.y, 1e9f);
    int best = 0, bestSteps = 3 * kSteps;
    float bestGap = -1e9f;
    for (int d = 1; d <= 4; ++d) {
        if ((barred & (1u << d)) != 0) continue;
        float x = see.x, y = see.y;
        for (int step = 1; step <= kSteps && p.ground.Open(x, y, d); ++step) {
            x += kDx[d] * kStep, y += kDy[d] * kStep;
            if (!OutOfLines(see, x, y)) continue;
            const float gap = Clearance(p, x, y);
            if (gap <= 0) step += kSteps;
            if (step < bestSteps || (step == bestSteps && gap > bestGap)) best = d, bestSteps = step, bestGap = gap;
            break;
        }
    }
    // None straight out (the lane runs into a dead end): the shortest walk out, round the foes.
    if (best == 0) {
        Keep keep;
        for (const Foe& f : see.foes) {
            Box k = f;
            k.halfW += kKeepOff, k.halfH += kKeepOff;
            keep.push_back(k);
        }
        Target out;
        out.at = [&](float x, float y) { return OutOfLines(see, x, y) && Clearance(p, x, y) > 0; };
        best = p.ground.Walk(see, out, keep);
        if (best <= 0 || (barred & (1u << best)) != 0) return false;
    }
    p.hands.Move(best);
    p.fighting = true;
    p.by = "leave lane";
    return true;
}

}  // namespace playthrough::pilot
