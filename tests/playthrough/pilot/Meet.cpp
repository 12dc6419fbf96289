// Walked into the one the zone holds to be met (the princess): his leading
// edge must meet where she is painted. Done once the game, having met her,
// takes the keys from him for what follows.
#include "core/Collide.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

// Standing at (x, y), a step towards side d meets her.
bool Meets(const Sight& see, float x, float y, int d) {
    const Probes probes = LeadingEdge(x, y, d, see.half);
    return see.RedAt(probes.first.x, probes.first.y) == Collide::Princess ||
           see.RedAt(probes.second.x, probes.second.y) == Collide::Princess;
}

}  // namespace

bool PlayMeet(Pass& p) {
    if (!InItsZone(p) || !p.see.inPlay) return false;
    const Sight& see = p.see;
    const bool beside = see.facing >= 1 && see.facing <= 4 &&
                        Meets(see, see.x + kDx[see.facing] * kStep, see.y + kDy[see.facing] * kStep, see.facing);
    if (!see.free) return beside;
    if (Defend(p)) return false;
    Target target;
    target.touch = [&](float x, float y, int d) { return Meets(see, x, y, d); };
    if (Go(p, target) == kNowhere) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
