// A fight where he stands, for the legs that beat a room or clear the way:
// what keeps him alive first (out of the line a foe fires down as it comes;
// foes going round a hub are waited for outside their round, not stepped up
// to), the bow or wand at what only a shot hurts (into line with it first),
// up to the foes, then what they left.
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kTakenBetweenBlows = 150;  // what the foes left this near is taken between blows

}  // namespace

bool Fight(Pass& p, bool afar) {
    p.engaged = true;
    p.toward = AimWay(p);
    if (Escape(p) || Dodge(p) || LeaveLane(p) || Waylay(p) || Defend(p) || Shoot(p, afar) || Aim(p) || BombFoe(p) ||
        Collect(p, kTakenBetweenBlows) || (afar && Afar(p)) || Approach(p) || Shun(p))
        return true;
    return Collect(p, 1e9f);
}

}  // namespace playthrough::pilot
