// A walk that goes on only through a foe: no way leads round the foes, and
// the next stretch of the way meets one's body. His leading edge feels what
// he faces, walking or standing: a step that brings it onto a foe hurts him,
// and with a wall at his back the hit throws him nowhere, so the next step
// into it hurts him again. A foe that stands (a thrower waits there for its
// shot to come back) does not give way. One the blade hurts that does not go
// away from him is met with the sword, from the nearest place the thrust
// meets it that a walk round the foes reaches; else he steps nowhere his
// edge meets a foe, turns from one it meets, and waits for it to move off, a
// while at most.
#include <algorithm>
#include <cmath>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr int kWayLook = 12;             // steps of the way looked at for a foe's body
constexpr float kEdgeLook = 2;           // passes a foe is looked ahead for his edge to meet
constexpr float kEdgeMargin = 2;         // its box read this much wide (the paint is read coarsely)
constexpr int kHeldLongest = 10 * kFps;  // held by foes in one zone this long: through, as before

// What touches him: a foe painted now (one flashing from a hit paints nothing to touch).
bool Touching(const Foe& f) { return f.painted && f.bite > 0; }

// The first foe whose body the way meets, each going as it goes; nullptr none.
const Foe* InTheWay(const Pass& p, const std::vector<Point>& way) {
    const std::size_t steps = std::min<std::size_t>(way.size(), kWayLook);
    for (std::size_t t = 0; t < steps; ++t)
        for (const Foe& f : p.see.foes)
            if (Touching(f) && Touches(way[t].x, way[t].y, p.see.half, Ahead(f, static_cast<float>(t + 1)), 0)) return &f;
    return nullptr;
}

// It goes away from him: it clears his way as he follows.
bool MovesOff(const Sight& see, const Foe& f) { return f.vx * (f.x - see.x) + f.vy * (f.y - see.y) > 0; }

// Facing side d at (x, y), his leading edge meets a foe's body, now or in
// the next passes.
bool EdgeMeets(const Pass& p, float x, float y, int d) {
    const Probes edge = LeadingEdge(x, y, d, p.see.half);
    for (const Foe& f : p.see.foes) {
        if (!Touching(f)) continue;
        for (float t = 0; t <= kEdgeLook; ++t) {
            const Box b = Ahead(f, t);
            for (const Point& at : {edge.first, edge.second})
                if (std::fabs(at.x - b.x) < b.halfW + kEdgeMargin && std::fabs(at.y - b.y) < b.halfH + kEdgeMargin)
                    return true;
        }
    }
    return false;
}

// Where a press towards side d leaves him: a step on, or where he stands
// (turned) where the ground holds him.
Point PressedTo(const Pass& p, int d) {
    if (!p.ground.Open(p.see.x, p.see.y, d)) return {p.see.x, p.see.y};
    return {p.see.x + kDx[d] * kStep, p.see.y + kDy[d] * kStep};
}

// A press towards side d meets a foe with his edge.
bool PressMeets(const Pass& p, int d) {
    const Point at = PressedTo(p, d);
    return EdgeMeets(p, at.x, at.y, d);
}

// Turned from the foe his edge meets, to the side that leaves the foes
// farthest off of those where it meets none; no keys where it meets none now.
void TurnFrom(Pass& p) {
    const Sight& see = p.see;
    if (see.facing < 1 || see.facing > 4 || !EdgeMeets(p, see.x, see.y, see.facing)) return;
    int best = 0;
    float farthest = -1e9f;
    for (int d = 1; d <= 4; ++d) {
        if (PressMeets(p, d)) continue;
        const Point at = PressedTo(p, d);
        const float clear = Clearance(p, at.x, at.y);
        if (clear > farthest) best = d, farthest = clear;
    }
    p.Move(best);
}

}  // namespace

bool WayBarred(Pass& p, int d, const std::vector<Point>& way) {
    const Foe* bar = InTheWay(p, way);
    if (bar == nullptr) return false;
    if (!MovesOff(p.see, *bar) && Approach(p, *bar)) {
        p.by = "clear the way";
        return true;
    }
    if (!PressMeets(p, d) || p.memory.zone.barred >= kHeldLongest) return false;
    ++p.memory.zone.barred;
    TurnFrom(p);
    p.fighting = true;
    p.by = "held by a foe";
    return true;
}

}  // namespace playthrough::pilot
