// Fighting for money (Earn) or hearts (Mend): the zone's foes beaten for
// what they leave, taken as it falls. The last foe is spared: out by the
// leg's side and straight back in brings the room's foes back, where a room
// beaten to the last would stay empty.
#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kSpared = 1;         // foes left standing when he goes out
constexpr int kEmpty = 10 * kFps;  // back in, none showing for this long: nothing comes back
constexpr int kShowUp = kFps;      // back in, the foes show within this

bool Done(const Pass& p) {
    if (p.leg.act == Act::Earn) return p.see.money >= p.leg.a;
    return p.see.health >= static_cast<float>(p.see.maxHealth - p.leg.a);
}

int Showing(const Sight& see) {
    int n = 0;
    for (const Foe& f : see.foes) n += (f.painted || f.flashing) && f.red != Collide::Trap;
    return n;
}

bool DropsLie(const Sight& see) {
    for (const Thing& t : see.things)
        if (t.drop) return true;
    return false;
}

std::string Beyond(int side) {
    switch (side) {
        case 1: return CurrentZone.ExitNorth.Trimmed();
        case 2: return CurrentZone.ExitEast.Trimmed();
        case 3: return CurrentZone.ExitSouth.Trimmed();
        case 4: return CurrentZone.ExitWest.Trimmed();
        default: return {};
    }
}

}  // namespace

bool PlayEarn(Pass& p) {
    if (!p.see.inPlay || !p.see.free) return false;
    if (p.see.zone != p.leg.zone) {  // out for a moment: straight back in
        if (p.memory.leg.zone != p.leg.zone) return p.failure = "the leg is played in " + std::string(p.leg.zone), false;
        p.memory.leg.quietSince = p.frame;
        if (Defend(p)) return false;
        if (Leave(p, p.leg.zone)) return p.memory.leg.noWaySince = -1, false;
        NoWay(p);
        return false;
    }
    if (Done(p)) return true;
    const int showing = Showing(p.see);
    if (showing > 0) p.memory.leg.quietSince = p.frame;
    // (Foes he cannot get at, beyond water, are left with the spared one.)
    if ((showing > kSpared || DropsLie(p.see)) && Fight(p)) return p.fighting = true, false;
    if (Defend(p) || p.frame - p.memory.zone.since < kShowUp) return false;
    if (p.frame - p.memory.leg.quietSince > kEmpty) {
        p.failure = "no foes left to fight for what they leave";
        return false;
    }
    if (Leave(p, Beyond(p.leg.b))) return p.memory.leg.noWaySince = -1, false;
    NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
