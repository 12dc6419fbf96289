// Fought for what the foes leave: money until he holds a coins (Earn), hearts
// until his health is within a of full (Mend), bombs until he holds a
// (Stock). A zone left with a foe alive fills again when he steps back in,
// one left empty stays so: he fights the foes that drop something while
// another would still be left, takes what they leave, then steps out by the
// leg's side and straight back.
#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kLongestVisit = 25 * kFps;  // a foe he cannot get at would hold him: out and back in

bool Showing(const Foe& f) { return (f.painted || f.flashing) && f.red != Collide::Trap; }

bool Enough(const Pass& p) {
    switch (p.leg.act) {
        case Act::Mend: return p.see.health >= static_cast<float>(p.see.maxHealth - p.leg.a);
        case Act::Stock: return Player.Bombs >= p.leg.a;
        default: return p.see.money >= p.leg.a;
    }
}

}  // namespace

bool PlayEarn(Pass& p) {
    const bool home = p.see.zone == p.leg.zone;
    if (home && Enough(p)) return true;
    if (!p.see.inPlay || !p.see.free) return false;
    if (!home) {  // out for a moment: straight back in
        if (Defend(p) || Leave(p, p.leg.zone)) return p.memory.leg.noWaySince = -1, false;
        NoWay(p);
        return false;
    }
    if (IsZoneOnClearedList() != 0) {
        p.failure = "the zone came back empty, with " + std::to_string(p.see.money) + " coins";
        return false;
    }
    int showing = 0, worth = 0;
    for (const Foe& f : p.see.foes) showing += Showing(f), worth += Showing(f) && f.loot > 0;
    // One foe is left standing: those that drop nothing, or else the last;
    // of the last two, a blow that would take both is not struck.
    const bool lastWorth = showing == worth && worth <= 1;
    p.spared = [&](const Foe& f) { return f.loot <= 0 || lastWorth; };
    p.oneAtATime = showing == worth && worth == 2;
    const bool fightOn = worth > 0 && !lastWorth && p.frame - p.memory.zone.since < kLongestVisit;
    if ((fightOn && Fight(p)) || Defend(p) || Collect(p, 1e9f) || Leave(p, Beyond(p.leg.b)))
        return p.memory.leg.noWaySince = -1, false;
    NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
