// Fought for what the foes leave: money until he holds a coins (Earn),
// hearts until his health is within a of full (Mend), or bombs until he
// holds a (Stock). The foes of the zone and of the one beyond its side b are
// fought by turns: each zone is left with its last foe spared (or those out
// of his reach), since one left with none stays empty for long, and coming
// back brings them all back.
#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kShowUp = 2 * kFps;  // after he comes in, the foes have shown by then
constexpr int kSpared = 1;         // this many foes left: out and back in

std::string ExitName(int side) {
    const std::string exits[5] = {"", CurrentZone.ExitNorth.Trimmed(), CurrentZone.ExitEast.Trimmed(),
                                  CurrentZone.ExitSouth.Trimmed(), CurrentZone.ExitWest.Trimmed()};
    return side >= 1 && side <= 4 ? exits[side] : "";
}

bool Earned(const Pass& p) {
    switch (p.leg.act) {
        case Act::Mend: return p.see.health >= static_cast<float>(p.see.maxHealth - p.leg.a);
        case Act::Stock: return Player.Bombs >= p.leg.a;
        default: return p.see.money >= p.leg.a;
    }
}

bool OutOrBack(Pass& p, std::string_view zone) {
    if (!Leave(p, zone)) return NoWay(p), false;
    p.memory.leg.noWaySince = -1;
    p.by = "out and back";
    return false;
}

}  // namespace

bool PlayEarn(Pass& p) {
    if (!p.see.inPlay) return false;
    const bool home = p.see.zone == p.leg.zone;
    if (Earned(p) && home) return true;
    if (!p.see.free) return false;
    // Those not showing yet (still to come in, or away for a moment) count too.
    int left = 0;
    for (const Foe& f : p.see.foes) left += f.red != Collide::Trap;
    const bool settled = p.frame - p.memory.zone.since >= kShowUp;
    const bool spare = settled && left <= kSpared;
    if (spare ? Escape(p) || Dodge(p) || BackOff(p) : Defend(p)) return false;
    if (Earned(p)) return OutOrBack(p, p.leg.zone);
    if (!spare && Fight(p)) return false;
    if (!settled || Collect(p, 1e9f)) return false;
    return OutOrBack(p, home ? ExitName(p.leg.b) : std::string(p.leg.zone));
}

}  // namespace playthrough::pilot
