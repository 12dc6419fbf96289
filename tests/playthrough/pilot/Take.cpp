// What lies in the zone taken (all of it, or what lies on the leg's cell).
// A leg whose zone is another is a thing that carries him off (a relic
// piece): done once he is there.
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kCarryWait = 30 * kFps;  // after the last thing is taken, the carry has come by then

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
    bool left = false;
    for (const Thing& t : p.see.things) left = left || (wanted(t) && !p.memory.zone.givenUp.count(t.Id()));
    if (!left) {
        if (!carried) return true;
        if (m.bareSince < 0) m.bareSince = p.frame;
        if (p.frame - m.bareSince > kCarryWait) p.failure = "nothing carried him to " + std::string(p.leg.zone);
        return false;
    }
    if (!p.see.free || Defend(p) || PickUp(p, wanted)) return false;
    // What lies beyond the foes: they are fought first.
    if (Fight(p)) return false;
    NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
