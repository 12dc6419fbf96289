// Shots that cross his way again and again (a shooter firing down the one
// lane he must cross, with less room between its shots than he needs to
// cross it): after a while of letting them by, with health to spare, he goes
// through as soon as one has passed, for a moment stepping out of no shot's
// way, and takes a hit at most: once hurt, he dodges again.
#include <algorithm>

#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kPatience = 6 * kFps;  // held up this long by shots ...
constexpr int kCalm = 3 * kFps;      // ... with no lull this long between them
constexpr int kDash = 3 * kFps / 2;  // the moment he goes through
// Health to spare for a hit: half his full health, or two hearts once he has
// more than four (with many hearts, half of them would keep him dodging shots
// he can well afford, long after a hit stopped mattering).
constexpr float kSpare = 4;

}  // namespace

void ShotsOnTheWay(Pass& p, bool held) {
    Memory::Zone& z = p.memory.zone;
    if (!held) {
        if (z.boldReady) z.boldUntil = p.frame + kDash, z.boldReady = false;
        return;
    }
    if (z.shotHeldSince < 0 || p.frame - z.shotHeldLast > kCalm) z.shotHeldSince = p.frame;
    z.shotHeldLast = p.frame;
    const float spare = std::min(kSpare, static_cast<float>(p.see.maxHealth) / 2);
    if (p.frame - z.shotHeldSince < kPatience || p.see.health < spare) return;
    z.boldReady = true;
    z.shotHeldSince = -1;
}

bool Bold(const Pass& p) {
    const int until = p.memory.zone.boldUntil;
    return p.frame < until && p.memory.hurtAt < until - kDash;
}

}  // namespace playthrough::pilot
