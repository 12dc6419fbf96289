// On to a zone by whichever way leads there. Foes in reach on the way are
// struck, what they left near the way taken; a room that shuts until its
// foes are beaten is fought first. Where no way shows, what lies about may
// hide it (a heart dropped across a stairway's edge): taken first. A room
// shut again that a push opened is opened so again.
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kTakenOnTheWay = 100;  // what the foes left this near is taken on the way

// A room a push opened, shut again (thrown down the stairs the push bared,
// he came back up to the block in its old place): with no foe left to beat,
// the same push again.
bool Reopen(Pass& p) {
    const auto push = p.memory.opened.find(p.see.zone);
    return push != p.memory.opened.end() && p.see.cleared && PushBlock(p, push->second);
}

}  // namespace

bool PlayReach(Pass& p) {
    if (p.see.zone == p.leg.zone) return true;
    if (p.memory.leg.zone.empty() && p.see.inPlay) p.memory.leg.zone = p.see.zone;
    // Between zones, held up, carried or riding: the keys wait.
    if (!p.see.inPlay || !p.see.free) return false;
    if (Defend(p) || Collect(p, kTakenOnTheWay)) return false;
    if (Leave(p, p.leg.zone)) return p.memory.leg.noWaySince = -1, false;
    // Thrown back over the edge he came in by: back first.
    if (!p.memory.leg.zone.empty() && p.see.zone != p.memory.leg.zone && Leave(p, p.memory.leg.zone)) return false;
    if (p.see.shut) {
        if (!Reopen(p)) Fight(p);
        return false;
    }
    if (!Ride(p) && !PickUp(p, [](const Thing& t) { return t.drop; })) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
