// Off the doorway and into the room: standing in a doorway he swings no
// sword, and what waits for him to come in (a boss that shows itself only
// then) never begins.
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kPastEdge = 4;  // a step past the field's edge, for room to spare

bool Inside(const Sight& see, float x, float y) {
    const float edge = see.half + kPastEdge;
    return x > Game.FieldLeft + edge && x < Game.FieldRight - edge && y > Game.FieldTop + edge &&
           y < Game.FieldBottom - edge;
}

}  // namespace

bool StepIn(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.room || Inside(see, see.x, see.y)) return false;
    Target target;
    target.at = [&](float x, float y) { return Inside(see, x, y); };
    if (Go(p, target) <= 0) return false;
    p.by = "step in";
    return true;
}

}  // namespace playthrough::pilot
