// Money (or hearts, to mend) from the foes: fought where he stands for what
// they leave, until he holds enough. The last foe of a zone is spared, since a zone left empty
// stays empty: with one or none left he goes out by the leg's side and
// straight back in, which brings the foes back (the zone beyond is fought as
// well while he is there).
#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kNear = 150;              // what they left this near is taken first
constexpr int kLongest = 20 * 60 * kFps;  // given up after this long
constexpr int kSettle = 2 * kFps;         // a zone just come into is not judged before this

// The foes in sight that leave something when beaten.
int Showing(const Sight& see) {
    int n = 0;
    for (const Foe& f : see.foes) n += (f.painted || f.flashing) && f.Swordable() && f.loot != 0 ? 1 : 0;
    return n;
}

// The zone beyond the leg's side of its zone.
std::string Beyond(int side) {
    const FixedText<8>* exits[5] = {nullptr, &CurrentZone.ExitNorth, &CurrentZone.ExitEast, &CurrentZone.ExitSouth,
                                    &CurrentZone.ExitWest};
    return side >= 1 && side <= 4 ? exits[side]->Trimmed() : std::string();
}

}  // namespace

bool PlayEarn(Pass& p) {
    Memory::Leg& m = p.memory.leg;
    if (m.zone.empty() && p.see.inPlay) m.zone = p.see.zone;
    if (!p.see.inPlay || !p.see.free) return false;
    const bool home = p.see.zone == p.leg.zone;
    const bool enough = p.leg.act == Act::Mend ? p.see.health >= static_cast<float>(p.see.maxHealth - p.leg.a)
                                               : p.see.money >= p.leg.a;
    if (home && enough) return true;
    if (p.frame - m.start > kLongest) {
        p.failure = p.leg.act == Act::Mend ? "the foes here left too few hearts" : "the foes here left too little money";
        return false;
    }
    // Just in, the foes take a moment to show: none is judged the last before then.
    const bool settled = p.frame - p.memory.zone.since >= kSettle;
    if (Showing(p.see) > 1 || !settled) {
        if (Defend(p) || Collect(p, kNear) || Fight(p)) return false;
    } else if (Escape(p) || Dodge(p) || BackOff(p) || Collect(p, 1e9f)) {
        return false;  // the last foe kept off, not struck
    }
    if (!settled) return false;
    // One or none left: on to the other zone of the two.
    if (home) {
        if (!Leave(p, Beyond(p.leg.b))) NoWay(p);
    } else if (!Leave(p, p.leg.zone)) {
        NoWay(p);
    }
    return false;
}

}  // namespace playthrough::pilot
