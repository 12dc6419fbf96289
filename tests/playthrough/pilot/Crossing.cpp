/*
 * Gathers every step onto what carries him over by one walk over the ground. For each step, in the
 * order found, it asks where that step lands him and skips landings he can already walk to. He
 * then walks to the first remaining step's start, or takes the step once standing there, and the
 * function returns true.
 */
#include "playthrough/pilot/Crossing.h"

#include <cmath>
#include <vector>

#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kLanding = 8;  // a walk this near the landing reaches it

}  // namespace

bool Cross(Pass& p, const std::function<bool(float x, float y, int d)>& onto,
           const std::function<bool(const Crossing& c, Point& land)>& landing, const char* by) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    std::vector<Crossing> crossings;
    Target any;
    any.touch = [&](float x, float y, int d) {
        // The crossing starts one step back from the touched spot, on the node he would step from;
        // returning false lets the walk go on and gather them all.
        if (onto(x, y, d)) crossings.push_back({x - kDx[d] * kStep, y - kDy[d] * kStep, d});
        return false;
    };
    p.ground.Walk(see, any);
    for (const Crossing& c : crossings) {
        Point land{};
        if (!landing(c, land)) continue;
        Target there;
        there.at = [&](float x, float y) { return std::fabs(x - land.x) <= kLanding && std::fabs(y - land.y) <= kLanding; };
        // A landing he can already reach is skipped, so he never crosses for nothing.
        if (p.ground.Walk(see, there) != kNowhere) continue;
        Target from;
        from.at = [&](float x, float y) { return std::fabs(x - c.x) < 1 && std::fabs(y - c.y) < 1; };
        const int d = p.ground.Walk(see, from);
        if (d == kNowhere) continue;
        // kHere: he stands on the crossing's start, so the step itself, towards c.d, is taken.
        p.hands.Move(d == kHere ? c.d : d);
        p.by = by;
        return true;
    }
    return false;
}

}  // namespace playthrough::pilot
