// Where no walk leads on, the raft: up to a dock's end, and a step onto it.
// The raft glides along the dock while his first probe stays on it, then
// half his size in passes past its end, and lands him.
#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Crossing.h"

namespace playthrough::pilot {
namespace {

constexpr float kGlide = 3;  // the raft's pixels a pass
constexpr int kLongestRide = 400;

}  // namespace

bool Ride(Pass& p) {
    const Sight& see = p.see;
    if (Player.HaveRaft != 1) return false;
    const auto onto = [&](float x, float y, int d) {
        const Probes probes = LeadingEdge(x, y, d, see.half);
        return NoWall(see, probes) && (see.RedAt(probes.first.x, probes.first.y) == Collide::Dock ||
                                       see.RedAt(probes.second.x, probes.second.y) == Collide::Dock);
    };
    // The step onto the dock is not undone: the ride begins there.
    const auto landing = [&](const Crossing& c, Point& land) {
        float x = c.x + kDx[c.d] * 4, y = c.y + kDy[c.d] * 4;
        const auto ahead = [&](bool first) {
            const Probes probes = LeadingEdge(x, y, c.d, see.half);
            const Point at = first ? probes.first : probes.second;
            return see.RedAt(at.x, at.y);
        };
        for (int t = 0; t < kLongestRide && ahead(true) == Collide::Dock; ++t) x += kDx[c.d] * kGlide, y += kDy[c.d] * kGlide;
        for (int t = 0; t <= static_cast<int>(see.half / 2); ++t) {
            if (ahead(true) == Collide::Wall || ahead(false) == Collide::Wall) break;
            x += kDx[c.d] * kGlide, y += kDy[c.d] * kGlide;
        }
        land = {x, y};
        return true;
    };
    return Cross(p, onto, landing, "ride");
}

}  // namespace playthrough::pilot
