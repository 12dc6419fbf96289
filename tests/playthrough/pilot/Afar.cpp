// From afar with the chosen item (the wand): into line with a foe, between
// kNearest and kFarthest off with no wall between, and fired; for foes whose
// fire makes the blade's reach too costly.
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kNearest = 100, kFarthest = 400;
constexpr float kRoom = 2;  // the place leaves this much inside BackOff's berth

bool LineClear(const Sight& see, float x, float y, int side, float far) {
    for (float along = see.half; along < far; along += 8)
        if (see.RedAt(x + kDx[side] * along, y + kDy[side] * along) == Collide::Wall) return false;
    return true;
}

// From (x, y), the foe lies in line towards some side at a good range.
bool InRange(const Sight& see, float x, float y, const Foe& f) {
    for (int side = 1; side <= 4; ++side) {
        const float across = kDx[side] == 0 ? x - f.x : y - f.y;
        const float along = kDx[side] != 0 ? (f.x - x) * kDx[side] : (f.y - y) * kDy[side];
        if (std::fabs(across) > (kDx[side] == 0 ? f.halfW : f.halfH) - 4) continue;
        if (along < kNearest || along > kFarthest) continue;
        if (LineClear(see, x, y, side, along)) return true;
    }
    return false;
}

}  // namespace

bool Afar(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.inField) return false;
    if (Shoot(p, true)) return true;
    std::vector<const Foe*> marks;
    for (const Foe& f : see.foes)
        if (f.painted && f.red >= Collide::SwordImmune) marks.push_back(&f);
    if (marks.empty()) return false;
    Target target;
    target.at = [&](float x, float y) {
        bool inLine = false;
        for (const Foe* f : marks) inLine = inLine || InRange(see, x, y, *f);
        return inLine && Clearance(p, x, y) > kRoom;
    };
    if (Go(p, target) <= 0) return false;
    p.fighting = true;
    p.by = "afar";
    return true;
}

}  // namespace playthrough::pilot
