// Into line with a weak point that shows on an armoured body (only a shot
// hurts it, and only one that meets it before the armour): the nearest place,
// out of the foes' reach, from which Shoot fires at it.
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {

bool Aim(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !Armed(see)) return false;
    Keep keep;
    std::vector<const Foe*> marks;
    for (const Foe& f : see.foes) {
        keep.push_back(f);
        if (f.painted && f.weak.halfW > 0) marks.push_back(&f);
    }
    if (marks.empty()) return false;
    Target target;
    target.at = [&](float x, float y) {
        if (Clearance(p, x, y) <= 0) return false;
        for (const Foe* f : marks)
            if (ShotSide(see, x, y, *f, false) != 0) return true;
        return false;
    };
    const int d = p.ground.Walk(see, target, keep);
    if (d <= 0 || !p.Move(d)) return false;
    p.fighting = true;
    p.by = "aim";
    return true;
}

}  // namespace playthrough::pilot
