// With the bow or the wand chosen and a mark only a shot hurts (an eye, open
// or seen open before): to the nearest place in line with it, a few cells
// off, his way to it clear of walls and the foes' touch and off the statues'
// fire, where Shoot fires; there he stays with it while it is shut. The
// way there, for a part that opens, is also the way Dodge leaves a shot's
// line by where it can: he is in line as the part opens, not off dodging.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kNearestToMark = 160;  // nearer, its claws, or its fireballs from beside the eye, reach him before he steps aside
constexpr float kFarthestFromMark = 400;

// The marks: what only a shot hurts, and an armoured body's part that opens
// (shut now, but seen open before: he waits in line for it); with
// `opening`, only such parts.
std::vector<const Foe*> Marks(const Sight& see, bool opening) {
    std::vector<const Foe*> marks;
    for (const Foe& f : see.foes)
        if (f.weak.halfW > 0 || (!opening && f.ShotOnly())) marks.push_back(&f);
    return marks;
}

// Where a shot meets one of the marks, a few cells off it.
Target FiringPlace(const Pass& p, const std::vector<const Foe*>& marks) {
    Target target;
    target.at = [&p, marks](float x, float y) {
        if (Clearance(p, x, y) <= kFiringRoom || NearShooter(p.see, x, y)) return false;
        for (const Foe* f : marks)
            for (int side = 1; side <= 4; ++side) {
                const Box m = f->Mark();
                const float along = AheadOf(x, y, m.x, m.y, side);
                if (along >= kNearestToMark && along <= kFarthestFromMark && ShotMeets(p.see, x, y, *f, side)) return true;
            }
        return false;
    };
    return target;
}

}  // namespace

bool Aim(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !Armed(see)) return false;
    const std::vector<const Foe*> marks = Marks(see, false);
    if (marks.empty()) return false;
    const int d = Go(p, FiringPlace(p, marks));
    if (d == kNowhere) return false;
    p.fighting = true;
    p.by = d == kHere ? "aim, in place" : "aim";
    return true;
}

int AimWay(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !Armed(see)) return 0;
    const std::vector<const Foe*> marks = Marks(see, true);
    if (marks.empty()) return 0;
    Keep keep;
    for (const Foe& f : see.foes) keep.push_back(f);
    return std::max(p.ground.Walk(see, FiringPlace(p, marks), keep), 0);
}

}  // namespace playthrough::pilot
