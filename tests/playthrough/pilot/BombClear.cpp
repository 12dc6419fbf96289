// His own bomb laid: steps away from it until it has gone off, as far as
// its blast reaches.
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kBlast = 110;  // the blast's reach from the bomb, with room to spare

}  // namespace

bool KeepOffBomb(Pass& p) {
    const Sprite& bomb = Weapons(3);
    if (!p.see.inPlay || !p.see.free || bomb.Active == 0) return false;
    const float now = Length(p.see.x - bomb.XPos, p.see.y - bomb.YPos);
    if (now >= kBlast) return false;
    int best = 0;
    float bestFar = now;
    for (int d = 1; d <= 4; ++d) {
        if (!p.ground.Open(p.see.x, p.see.y, d)) continue;
        const float far = Length(p.see.x + kDx[d] * kStep - bomb.XPos, p.see.y + kDy[d] * kStep - bomb.YPos);
        if (far > bestFar + 1) best = d, bestFar = far;
    }
    if (best == 0) return false;
    p.hands.Move(best);
    p.by = "off the bomb";
    return true;
}

}  // namespace playthrough::pilot
