// The zone's foes beaten. A room that opens once they are gone says when
// that is (a foe flashing from a hit, or away for a moment, is not gone);
// elsewhere, none showing for a while, or those showing out of his reach
// for a while. What they left is taken before the leg is done.
#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kQuietInRoom = kFps / 2;
constexpr int kQuiet = 2 * kFps;
constexpr int kOutOfReach = 5 * kFps;  // outdoors, foes he cannot get at for this long are left be

}  // namespace

bool PlayBeat(Pass& p) {
    if (!InItsZone(p) || !p.see.inPlay) return false;
    bool showing = false;
    for (const Foe& f : p.see.foes) showing = showing || ((f.painted || f.flashing) && f.red != Collide::Trap);
    const bool counted = p.see.room && CurrentZone.OpenCondition == 1;
    if (showing || (counted && !p.see.cleared)) p.memory.leg.quietSince = p.frame;
    p.fighting = showing;
    if (!p.see.free) return false;
    int& idle = p.memory.leg.bareSince;
    if (Fight(p, p.leg.a == kFromAfar)) return idle = -1, false;
    if (idle < 0) idle = p.frame;
    if (!counted && p.frame - idle >= kOutOfReach) return true;
    // Foes showing that he cannot fight now: out of their shots' way.
    if (showing && Shelter(p)) return false;
    // The room still counts a foe that does not show: what lies there may be
    // what it waits for (a relic's keeper goes with the relic).
    const bool waiting = counted && !p.see.cleared;
    if (waiting && !showing && PickUp(p, [](const Thing& t) { return !t.drop; })) return false;
    // Nothing to fight from the doorway: what is left shows once he is in.
    if ((showing || waiting) && StepIn(p)) return false;
    return p.frame - p.memory.leg.quietSince >= (counted ? kQuietInRoom : kQuiet);
}

}  // namespace playthrough::pilot
