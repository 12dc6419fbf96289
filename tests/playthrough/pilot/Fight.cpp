// A fight where he stands, for the legs that beat a room or clear the way:
// what keeps him alive first, the bow or wand at what only a shot hurts, up
// to the foes, then what they left.
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kNear = 150;  // what the foes left this near is taken between blows

}  // namespace

bool Fight(Pass& p) {
    p.engaged = true;
    if (Defend(p) || Shoot(p, false) || Collect(p, kNear) || Approach(p)) return true;
    return Collect(p, 1e9f);
}

bool FightFromAfar(Pass& p) {
    p.engaged = true;
    if (Defend(p) || Afar(p) || Collect(p, kNear)) return true;
    return Collect(p, 1e9f);
}

}  // namespace playthrough::pilot
