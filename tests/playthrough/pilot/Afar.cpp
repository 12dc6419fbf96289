// Fighting from afar with the bow (while there is money for arrows) or the
// wand: to the nearest place in line with a foe a shot hurts, far enough off
// that its touch and its shots leave room, the line clear of walls. Shoot
// fires once he stands there facing it.
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kNearest = 110;     // from his centre to the foe's, along the line
constexpr float kFarthest = 260;    // farther, a walking foe is gone by the time the shot gets there
constexpr float kInsideBox = 8;     // the shot's line this far inside the foe's box
constexpr float kLead = 8;          // passes ahead the foe is looked for

bool ClearLine(const Sight& see, float x, float y, int side, float far) {
    for (float along = see.half; along < far; along += 8)
        if (see.RedAt(x + kDx[side] * along, y + kDy[side] * along) == Collide::Wall) return false;
    return true;
}

// From (x, y) a shot towards some side meets the box from afar.
bool InLineFromAfar(const Sight& see, float x, float y, const Box& m) {
    for (int side = 1; side <= 4; ++side) {
        const float across = kDx[side] == 0 ? x - m.x : y - m.y;
        const float along = AheadOf(x, y, m.x, m.y, side);
        if (std::fabs(across) > (kDx[side] == 0 ? m.halfW : m.halfH) - kInsideBox) continue;
        if (along < kNearest || along > kFarthest) continue;
        if (ClearLine(see, x, y, side, along)) return true;
    }
    return false;
}

}  // namespace

bool Afar(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    if (!(see.selected == kBow && see.money > 0) && see.selected != kWand) return false;
    std::vector<Box> marks;
    Keep keep;
    for (const Foe& f : see.foes) {
        if (!f.painted) continue;
        keep.push_back(f);
        if (f.red == Collide::SwordImmune || f.red == Collide::WeakPoint || f.red == Collide::Enemy)
            marks.push_back(Ahead(f, kLead));
    }
    if (marks.empty()) return false;
    Target target;
    target.at = [&](float x, float y) {
        for (const Box& m : marks)
            if (InLineFromAfar(see, x, y, m)) return Clearance(p, x, y) > kFiringRoom;
        return false;
    };
    const int d = p.ground.Walk(see, target, keep);
    if (d == kHere) return false;  // there: Shoot's turn, once the foe is in line
    if (d < 0 || !p.Move(d)) return false;
    p.fighting = true;
    p.by = "afar";
    return true;
}

}  // namespace playthrough::pilot
