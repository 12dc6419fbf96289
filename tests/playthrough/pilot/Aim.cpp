// With the bow or the wand chosen and a mark only a shot hurts (an eye, open
// or seen open before): to the nearest place in line with it, a few cells
// off, his way to it clear of walls and the foes' touch and off the statues'
// fire, where Shoot fires; there he stays with it while it is shut.
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kNearest = 160;     // nearer, its claws, or its fireballs from beside the eye, reach him before he steps aside
constexpr float kFarthest = 400;
constexpr float kRoom = 8;          // kept this far outside BackOff's berth

}  // namespace

bool Aim(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !Armed(see)) return false;
    std::vector<const Foe*> marks;
    for (const Foe& f : see.foes)
        if (f.ShotOnly() || f.weak.halfW > 0) marks.push_back(&f);  // in place before an eye opens
    if (marks.empty()) return false;
    Target target;
    target.at = [&](float x, float y) {
        if (Clearance(p, x, y) <= kRoom || NearShooter(see, x, y)) return false;
        for (const Foe* f : marks)
            for (int side = 1; side <= 4; ++side) {
                const Box m = f->Mark();
                const float along = AheadOf(x, y, m.x, m.y, side);
                if (along >= kNearest && along <= kFarthest && ShotMeets(see, x, y, *f, side)) return true;
            }
        return false;
    };
    const int d = Go(p, target);
    if (d == kNowhere) return false;
    p.fighting = true;
    p.by = d == kHere ? "aim, in place" : "aim";
    return true;
}

}  // namespace playthrough::pilot
