// Money (Earn) or hearts (Mend) from the foes of the zone and of its
// neighbour on the leg's side, to and fro between them. The last foe of each
// visit is spared: a zone left with a foe in it is not remembered as
// cleared, so all its foes are back at the next visit. Done in the zone,
// with nothing left lying about, once he has enough.
#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kSettle = 2 * kFps;        // the foes take a moment to show after he comes in
constexpr int kVisit = 60 * kFps;        // a visit ends after this long, whatever is left
constexpr int kGiveUp = 15 * 60 * kFps;  // the money is not coming
constexpr int kMendLongest = 3 * 60 * kFps;  // the hearts are slow: he goes on as hale as he is
constexpr int kSpare = 1;                // foes left alive each visit

bool Enough(const Pass& p) {
    if (p.leg.act == Act::Mend) return p.see.health >= static_cast<float>(p.see.maxHealth - p.leg.a);
    return p.see.money >= p.leg.a;
}

// What a foe left that is worth his while.
bool Worth(const Pass& p, const Thing& t) {
    if (!t.drop) return false;
    if (t.name == "Heart" || t.name == "Fairy") return p.see.health < static_cast<float>(p.see.maxHealth);
    return true;
}

int Showing(const Sight& see) {
    int n = 0;
    for (const Foe& f : see.foes) n += (f.painted || f.flashing) && f.red != Collide::Trap;
    return n;
}

// The zone beyond side d of this one.
std::string Beyond(int d) {
    const std::string exits[5] = {"", CurrentZone.ExitNorth.Trimmed(), CurrentZone.ExitEast.Trimmed(),
                                  CurrentZone.ExitSouth.Trimmed(), CurrentZone.ExitWest.Trimmed()};
    return d >= 1 && d <= 4 ? exits[d] : "";
}

// The visit is over: what they left taken, and on to the other zone, the
// last foes kept off but not struck.
void Out(Pass& p, const std::string& zone) {
    if (Escape(p) || Dodge(p) || BackOff(p)) return;
    if (Collect(p, 1e9f)) return;
    if (!Leave(p, zone)) return NoWay(p);
    p.memory.leg.noWaySince = -1;
}

}  // namespace

bool PlayEarn(Pass& p) {
    if (!p.see.inPlay) return false;
    const int spent = p.frame - p.memory.leg.start;
    if (p.leg.act == Act::Earn && spent > kGiveUp) return p.failure = "the money did not come", false;
    const int stay = p.frame - p.memory.zone.since;
    p.fighting = stay > 0;  // each visit is a fight of its own
    if (!p.see.free) return false;
    const bool home = p.see.zone == p.leg.zone;
    bool lying = false;
    for (const Thing& t : p.see.things) lying = lying || Worth(p, t);
    if (home && (Enough(p) || (p.leg.act == Act::Mend && spent > kMendLongest)) && !lying) return true;
    const std::string next = home ? Beyond(p.leg.b) : std::string(p.leg.zone);
    const bool over = (stay >= kSettle && Showing(p.see) <= kSpare) || stay >= kVisit || (!home && Enough(p));
    if (over && !(home && Enough(p))) return Out(p, next), false;
    if (!Fight(p)) Out(p, next);
    return false;
}

}  // namespace playthrough::pilot
