// Nothing else to do near a shooter that stays put (a statue), whose shots
// come too fast at close range to step out of their way: a few steps to
// where the nearest lies farther off.
#include <algorithm>
#include <cmath>
#include <vector>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kNear = 110;  // a shooter nearer than this (centre to where its shots begin) is shunned
constexpr int kStepsOn = 6;   // each way is looked at this many steps on

float Nearest(const std::vector<Box>& shooters, float x, float y) {
    float nearest = 1e9f;
    for (const Box& s : shooters) nearest = std::min(nearest, Length(s.x - x, s.y - y));
    return nearest;
}

}  // namespace

bool NearShooter(const Sight& see, float x, float y) { return Nearest(see.shooters, x, y) < kNear; }

bool Shun(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !NearShooter(see, see.x, see.y)) return false;
    const float now = Nearest(see.shooters, see.x, see.y);
    int best = 0;
    float bestFar = now + 1;
    for (int d = 1; d <= 4; ++d) {
        if ((p.unsafe & (1u << d)) != 0) continue;
        float x = see.x, y = see.y;
        for (int step = 0; step < kStepsOn && p.ground.Open(x, y, d); ++step) x += kDx[d] * kStep, y += kDy[d] * kStep;
        if (const float far = Nearest(see.shooters, x, y); far > bestFar) best = d, bestFar = far;
    }
    if (best == 0) return false;
    p.hands.Move(best);
    p.by = "shun";
    return true;
}

}  // namespace playthrough::pilot
