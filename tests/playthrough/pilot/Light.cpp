// A tree that burns: from in line with it, a cell or two off, facing it, the
// candle (its flame springs a cell ahead and creeps on another).
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kInLine = 3;

bool Burnable(const Projectile& t) {
    const std::string name = t.Name.Trimmed();
    return t.Active != 0 && t.Stage == 0 && (name == "BGTre" || name == "BBTre");
}

// From (x, y), the side on which the tree lies in the flame's way, or 0.
int FlameSide(float x, float y, const Projectile& t) {
    const float tile = Game.TileWidth;
    for (int d = 1; d <= 4; ++d) {
        const float across = kDx[d] == 0 ? t.XPos - x : t.YPos - y;
        const float along = kDx[d] != 0 ? (t.XPos - x) * kDx[d] : (t.YPos - y) * kDy[d];
        if (std::fabs(across) <= kInLine && along >= tile * 1.3f && along <= tile * 2.0f) return d;
    }
    return 0;
}

}  // namespace

bool Light(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    const Projectile* tree = nullptr;
    for (int i = 1; i <= kSlots && tree == nullptr; ++i)
        if (Burnable(Projectiles(i))) tree = &Projectiles(i);
    if (tree == nullptr) return false;
    if (const int side = FlameSide(see.x, see.y, *tree); side != 0) {
        if (see.facing != side) {
            p.hands.Move(side);
        } else if (p.frame - p.memory.leg.firedAt > 2 * kFps) {
            p.hands.Hold(kItemKey);
            p.memory.leg.firedAt = p.frame;
        }
        return true;
    }
    Target target;
    target.at = [&](float x, float y) { return FlameSide(x, y, *tree) != 0; };
    return Go(p, target) != kNowhere;
}

}  // namespace playthrough::pilot
