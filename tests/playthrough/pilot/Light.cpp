// A tree that burns: from in line with it, two cells off, facing it, the
// candle. Its flame springs a cell ahead and creeps on another, and only
// where it ends does it burn: the tree's centre must lie in its box then.
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kTreeOffLine = 3;
constexpr float kTurnStep = 6;  // a turn steps him this far, near enough

bool Burnable(const Projectile& t) {
    const std::string name = t.Name.Trimmed();
    return t.Active != 0 && t.Stage == 0 && (name == "BGTre" || name == "BBTre");
}

// From (x, y), the side on which the tree lies where the flame ends, or 0.
// The place he walks to leaves room at both ends for the step a turn is.
int FlameSide(float x, float y, const Projectile& t, float slack) {
    const float size = Player.SpriteSize;
    const float ends = 4 * size;        // the spring and the creep, a cell each
    const float reach = size - 3 - 6;   // the burning box's half, less a margin
    for (int d = 1; d <= 4; ++d) {
        const float across = kDx[d] == 0 ? t.XPos - x : t.YPos - y;
        const float along = AheadOf(x, y, t.XPos, t.YPos, d);
        if (std::fabs(across) <= kTreeOffLine && std::fabs(along - ends) <= reach - slack) return d;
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
    // Facing it, from anywhere in reach; a turn first only where the step it
    // takes leaves him in reach, or he would turn and walk back for ever.
    if (const int side = FlameSide(see.x, see.y, *tree, 0); side != 0 && see.facing == side) {
        if (p.frame - p.memory.leg.firedAt > 2 * kFps) {
            p.hands.Hold(kItemKey);
            p.memory.leg.firedAt = p.frame;
        }
        return true;
    }
    if (const int side = FlameSide(see.x, see.y, *tree, kTurnStep); side != 0) {
        p.hands.Move(side);
        return true;
    }
    Target target;
    target.at = [&](float x, float y) { return FlameSide(x, y, *tree, kTurnStep) != 0; };
    return Go(p, target) != kNowhere;
}

}  // namespace playthrough::pilot
