// Onto the middle of a cell: a place to stand that no goal names.
#include <cmath>

#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {

bool PlayWalk(Pass& p) {
    if (!InItsZone(p) || !p.see.inPlay || !p.see.free) return false;
    const float x = p.see.CentreX(p.leg.a), y = p.see.CentreY(p.leg.b);
    Target target;
    target.at = [&](float tx, float ty) { return std::fabs(tx - x) <= 2 && std::fabs(ty - y) <= 2; };
    if (target.at(p.see.x, p.see.y)) return true;
    if (Defend(p)) return false;
    // Here is only where the target holds (above): a walk that stands still
    // lets a shot cross its way or waits for a foe to move off it.
    const int d = Go(p, target);
    if (d == kHere) return false;
    if (d == kNowhere) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
