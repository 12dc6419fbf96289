// What lies in the zone taken (all of it, or what lies on the leg's cell).
// A leg whose zone is another is a thing that carries him off (a relic
// piece): done once he is there.
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kCarryWait = 30 * kFps;  // after the last thing is taken, the carry has come by then
// Gone for this long, it is taken: a foe passing over a thing hides it for a moment.
constexpr int kGone = kFps / 2;

}  // namespace

bool PlayTake(Pass& p) {
    Memory::Leg& m = p.memory.leg;
    if (m.zone.empty()) m.zone = p.see.zone;
    const bool carried = p.leg.zone != m.zone;
    if (carried && p.see.zone == p.leg.zone) return true;
    if (!carried && !InItsZone(p)) return false;
    if (!p.see.inPlay) return false;
    // What the foes left counts too (a room's hidden bombs show as theirs),
    // but for hearts he has no room for.
    const auto wanted = [&](const Thing& t) {
        if (t.drop && (t.name == "Heart" || t.name == "Fairy") && p.see.health >= static_cast<float>(p.see.maxHealth))
            return false;
        return p.leg.a <= 0 || (p.see.CellCol(t.x) == p.leg.a && p.see.CellRow(t.y) == p.leg.b);
    };
    // The item the leg is for is never left for good: one he went after for
    // long without getting it (knocked about on the way) is gone after again.
    for (const Thing& t : p.see.things)
        if (!t.drop && wanted(t) && p.memory.zone.givenUp.erase(t.Id()) != 0) p.memory.zone.tries.erase(t.Id());
    bool left = false;
    for (const Thing& t : p.see.things) left = left || (wanted(t) && !p.memory.zone.givenUp.count(t.Id()));
    if (!left) {
        if (m.bareSince < 0) m.bareSince = p.frame;
        if (!carried && p.see.free) Defend(p);
        if (!carried) return p.frame - m.bareSince >= kGone;
        if (p.frame - m.bareSince > kCarryWait) p.failure = "nothing carried him to " + std::string(p.leg.zone);
        return false;
    }
    m.bareSince = -1;
    if (!p.see.free || Defend(p)) return false;
    if (PickUp(p, wanted)) return m.noWaySince = -1, false;
    // What lies beyond the foes: they are fought first.
    if (Fight(p)) return false;
    // What the foes left where no walk lets his probes meet it (in a narrow
    // doorway, on a block) is left there; an item the leg is for is not.
    bool item = false;
    for (const Thing& t : p.see.things) item = item || (wanted(t) && !t.drop && !p.memory.zone.givenUp.count(t.Id()));
    if (item) return NoWay(p), false;
    for (const Thing& t : p.see.things)
        if (t.drop) p.memory.zone.givenUp.insert(t.Id());
    return false;
}

}  // namespace playthrough::pilot
