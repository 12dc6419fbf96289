// Held in the doorway he came in by: a foe stands where his body must pass
// to come in and does not give way (one that rushes at him while he is in
// its line keeps rushing at the doorway's wall), and from the doorway he
// swings no sword. After a while he goes back out (the way he came is one he
// knows leads back); the leg brings him in again, and the room's foes begin
// anew.
#include <cmath>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kHeld = 4 * kFps;  // held this long in a row: out and back
constexpr float kBodyRoom = 8;   // what his body needs past its own size to come in

// How far (x, y) lies inside the field from its edge on `side`.
float Depth(int side, float x, float y) {
    switch (side) {
        case 1: return y - Game.FieldTop;
        case 2: return Game.FieldRight - x;
        case 3: return Game.FieldBottom - y;
        default: return x - Game.FieldLeft;
    }
}

// A foe standing where he must pass to come in from the doorway on `side`.
bool InTheWayIn(const Sight& see, int side) {
    const bool across = kDx[side] != 0;
    for (const Foe& f : see.foes) {
        if (!f.painted || f.red == Collide::Trap) continue;
        const float off = across ? std::fabs(f.y - see.y) - f.halfH : std::fabs(f.x - see.x) - f.halfW;
        const float nearEdge = Depth(side, f.x, f.y) - (across ? f.halfW : f.halfH);
        if (off < see.half && nearEdge < 2 * see.half + kBodyRoom) return true;
    }
    return false;
}

}  // namespace

int DoorSide(const Sight& see) {
    if (!see.room || !see.inPlay || see.inField) return 0;
    if (see.y < Game.FieldTop) return 1;
    if (see.x > Game.FieldRight) return 2;
    if (see.y > Game.FieldBottom) return 3;
    if (see.x < Game.FieldLeft) return 4;
    return 0;
}

bool Unbar(Pass& p) {
    const Sight& see = p.see;
    int& since = p.memory.zone.heldSince;
    bool& out = p.memory.zone.goingOut;
    const int side = DoorSide(see);
    if (side == 0 || Beyond(side) != p.memory.zone.from) return since = -1, out = false, false;
    if (!see.free) return false;
    if (!out) {
        if (!InTheWayIn(see, side)) return since = -1, false;
        if (since < 0) since = p.frame;
        if (p.frame - since < kHeld) return false;
        out = true;
    }
    if (!Leave(p, Beyond(side))) return false;
    p.by = "out and back";
    return true;
}

}  // namespace playthrough::pilot
