// Up to a foe: the nearest place from which the thrust meets it, his body
// off its touch and out of the line a foe fires down, round the other foes
// where there is a way; while the fight spares the last, where the blow
// meets one alone. Foes only a shot hurts, and ones the blade turns, are left
// to the bow. Up to a foe in his way, the walk goes only round the foes: the
// way through them is the one that foe bars.
#include <cmath>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kRoom = 2;    // the place to strike from leaves this much inside BackOff's berth
constexpr float kThrustInset = 4;  // the thrust meets a foe this far inside its box, for room to spare ...
constexpr float kStrikeInset = 2;  // ... or this far, as Strike tests: one at rest, or after the turning step

// Up to the foes, or to `only` alone (round the others, never through one).
bool UpTo(Pass& p, const Foe* only) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    std::vector<Box> marks;
    std::vector<const Foe*> marked;  // whose each mark is
    Keep keep;
    for (const Foe& f : see.foes) {
        const bool swordable = f.Swordable() || f.red == 0;
        if (!swordable && only == nullptr) continue;
        if (!f.painted && !f.flashing) continue;  // away: nothing to go to
        if (swordable && !p.Spared(f) && (only == nullptr || f.slot == only->slot))
            marks.push_back(Ahead(f, kThrustLead)), marked.push_back(&f);
        Box k = f;
        k.halfW += kKeepOff, k.halfH += kKeepOff;
        keep.push_back(k);
    }
    if (marks.empty()) return false;
    KeepOffBlocks(keep);
    const float half = see.half - 2;
    Target target;
    target.at = [&](float x, float y) {
        if (Clearance(p, x, y) <= kRoom) return false;  // BackOff would take him away again
        if (InLane(see, x, y)) return false;             // its next shot would meet him there
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Box& m = marks[i];
            if (Touches(x, y, half, m, 2)) continue;
            // Met facing it, and turned to it by a step that way (as Strike
            // tests); a foe at rest with as little to spare as Strike takes
            // (one pressed into a wall leaves no more), and where the blade
            // reads its paint.
            const float inset = m.vx == 0 && m.vy == 0 ? kStrikeInset : kThrustInset;
            for (int side = 1; side <= 4; ++side) {
                const float sx = x + kDx[side] * kStep, sy = y + kDy[side] * kStep;
                if (ThrustMeets(x, y, side, m, inset) && ThrustMeets(sx, sy, side, m, kStrikeInset) &&
                    !ThrustMissesPaint(see, x, y, side, *marked[i]) && !ThrustMissesPaint(see, sx, sy, side, *marked[i]) &&
                    !(p.oneAtATime && BlowMeetsTwo(p, x, y, side)))
                    return true;  // (a shield turned his way: Strike waits)
            }
        }
        return false;
    };
    const int d = p.ground.Walk(see, target, keep, only != nullptr);
    if (d <= 0) return false;
    if (!p.Move(d)) return false;
    p.fighting = true;
    p.by = "approach";
    return true;
}

}  // namespace

bool Approach(Pass& p) { return UpTo(p, nullptr); }

bool Approach(Pass& p, const Foe& only) { return UpTo(p, &only); }

}  // namespace playthrough::pilot
