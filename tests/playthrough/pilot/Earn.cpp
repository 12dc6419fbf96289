// Fought for what the foes leave: money until he holds a coins (Earn), hearts
// until his health is within a of full (Mend), bombs until he holds a
// (Stock). A zone left with a foe alive fills again when he steps back in,
// one left empty stays so: he fights the foes that drop something while
// another would still be left, takes what they leave, then steps out by the
// leg's side and straight back. Should the zone come back empty all the
// same, the foes beyond are fought too, by turns with it.
#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kLongestVisit = 25 * kFps;  // a foe he cannot get at would hold him: out and back in
constexpr int kSettle = 2 * kFps;         // the foes take a moment to show after he comes in
constexpr int kGiveUp = 15 * 60 * kFps;   // what he needs is not coming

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
    bool& away = p.memory.leg.fightAway;
    if (home && IsZoneOnClearedList() != 0) away = true;
    if (!home && (!away || Enough(p))) {  // out for a moment: straight back in
        if (Defend(p) || Leave(p, p.leg.zone)) return p.memory.leg.noWaySince = -1, false;
        NoWay(p);
        return false;
    }
    if (p.frame - p.memory.leg.start > kGiveUp) {
        p.failure = "the foes left too little, with " + std::to_string(p.see.money) + " coins";
        return false;
    }
    const int stay = p.frame - p.memory.zone.since;
    int showing = 0, worth = 0;
    for (const Foe& f : p.see.foes) showing += Showing(f), worth += Showing(f) && f.loot > 0;
    // Just in, the foes take a moment to show.
    if (stay < kSettle && worth == 0) return Defend(p), false;
    // One foe is left standing: those that drop nothing, or else the last.
    const bool lastWorth = showing == worth && worth <= 1;
    p.spared = [&](const Foe& f) { return f.loot <= 0 || lastWorth; };
    // Of the last two, a blow that would take both is not struck.
    p.oneAtATime = showing == worth && worth == 2;
    const bool fightOn = worth > 0 && !lastWorth && stay < kLongestVisit;
    const std::string other = home ? Beyond(p.leg.b) : std::string(p.leg.zone);
    if ((fightOn && Fight(p)) || Defend(p) || Collect(p, 1e9f) || Leave(p, other))
        return p.memory.leg.noWaySince = -1, false;
    NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
