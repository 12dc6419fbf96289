// With the bow (while there is money for arrows) or the wand chosen: turned
// to a mark in line, his way to it clear of walls, the item fired. The marks
// are what only a shot hurts, or, fighting from afar, any foe.
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kBow = 3, kWand = 8;  // their places in the item panel

bool ClearTo(const Sight& see, int side, float far) {
    for (float along = see.half; along < far; along += 4)
        if (see.RedAt(see.x + kDx[side] * along, see.y + kDy[side] * along) == Collide::Wall) return false;
    return true;
}

}  // namespace

bool Shoot(Pass& p, bool any) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.inField) return false;
    if (!(see.selected == kBow && see.money > 0) && see.selected != kWand) return false;
    for (const Foe& f : see.foes) {
        if (!f.painted || !(f.ShotOnly() || (any && f.red >= Collide::SwordImmune))) continue;
        for (int side = 1; side <= 4; ++side) {
            const float across = kDx[side] == 0 ? see.x - f.x : see.y - f.y;
            const float along = kDx[side] != 0 ? (f.x - see.x) * kDx[side] : (f.y - see.y) * kDy[side];
            if (std::fabs(across) > (kDx[side] == 0 ? f.halfW : f.halfH) - 4 || along <= 0) continue;
            if (!ClearTo(see, side, along)) continue;
            if (see.facing != side) {
                if (!p.Move(side)) continue;
            } else {
                p.hands.Hold(kItemKey);
            }
            p.fighting = true;
            p.by = "shoot";
            return true;
        }
    }
    return false;
}

}  // namespace playthrough::pilot
