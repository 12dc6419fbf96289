// Where no walk leads on, the raft: up to a dock's end, and a step onto it.
// The raft glides along the dock while his first probe stays on it, then
// half his size in passes past its end, and lands him. Only a dock whose
// landing he cannot walk to now is worth the ride (one lands him back where
// he came from).
#include <cmath>
#include <vector>

#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kStep = 4;     // his step
constexpr float kGlide = 3;    // the raft's pixels a pass
constexpr float kLanding = 8;  // a walk this near the landing reaches it
constexpr int kLongestRide = 400;

struct Start {
    float x, y;
    int d;
};

// Where a ride begun by a step from (x, y) towards side d lands him (the
// step onto the dock is not undone).
Point Landing(const Sight& see, Start s) {
    float x = s.x + kDx[s.d] * kStep, y = s.y + kDy[s.d] * kStep;
    const auto ahead = [&](bool first) {
        const Probes probes = LeadingEdge(x, y, s.d, see.half);
        return see.RedAt(first ? probes.first.x : probes.second.x, first ? probes.first.y : probes.second.y);
    };
    for (int t = 0; t < kLongestRide && ahead(true) == Collide::Dock; ++t) x += kDx[s.d] * kGlide, y += kDy[s.d] * kGlide;
    for (int t = 0; t <= static_cast<int>(see.half / 2); ++t) {
        if (ahead(true) == Collide::Wall || ahead(false) == Collide::Wall) break;
        x += kDx[s.d] * kGlide, y += kDy[s.d] * kGlide;
    }
    return {x, y};
}

bool OntoDock(const Sight& see, float x, float y, int d) {
    const Probes probes = LeadingEdge(x, y, d, see.half);
    return NoWall(see, probes) && (see.RedAt(probes.first.x, probes.first.y) == Collide::Dock ||
                                   see.RedAt(probes.second.x, probes.second.y) == Collide::Dock);
}

}  // namespace

bool Ride(Pass& p) {
    const Sight& see = p.see;
    if (Player.HaveRaft != 1 || !see.inPlay || !see.free) return false;
    // Every step onto a dock he can make, then the first that lands him on new ground.
    std::vector<Start> starts;
    Target any;
    any.touch = [&](float x, float y, int d) {
        if (OntoDock(see, x, y, d)) starts.push_back({x - kDx[d] * kStep, y - kDy[d] * kStep, d});
        return false;
    };
    p.ground.Walk(see, any);
    for (const Start& s : starts) {
        const Point land = Landing(see, s);
        Target there;
        there.at = [&](float x, float y) { return std::fabs(x - land.x) <= kLanding && std::fabs(y - land.y) <= kLanding; };
        if (p.ground.Walk(see, there) != kNowhere) continue;
        Target from;
        from.at = [&](float x, float y) { return std::fabs(x - s.x) < 1 && std::fabs(y - s.y) < 1; };
        const int d = p.ground.Walk(see, from);
        if (d == kNowhere) continue;
        p.hands.Move(d == kHere ? s.d : d);
        p.by = "ride";
        return true;
    }
    return false;
}

}  // namespace playthrough::pilot
