// Money from the foes: fought where he stands for what they leave, until he
// holds enough. The last foe of a zone is spared, since a zone left empty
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
    if (home && p.see.money >= p.leg.a) return true;
    if (p.frame - m.start > kLongest) {
        p.failure = "the foes here left too little money";
        return false;
    }
    if (Defend(p) || Collect(p, kNear)) return false;
    if (Showing(p.see) > 1 && Fight(p)) return false;
    // Just in: the foes take a moment to show.
    if (p.frame - p.memory.zone.since < kSettle) return Fight(p), false;
    if (Collect(p, 1e9f)) return false;
    // One or none left: on to the other zone of the two.
    if (home) {
        if (!Leave(p, Beyond(p.leg.b))) NoWay(p);
    } else if (!Leave(p, p.leg.zone)) {
        NoWay(p);
    }
    return false;
}

}  // namespace playthrough::pilot
