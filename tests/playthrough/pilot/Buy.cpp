// A shop's offer: walked into on the counter, where it is painted (the shop
// sells only to a hero who can pay, and one thing a visit).
#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {

bool Buy(Pass& p, int offer) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    Target target;
    target.touch = [&](float x, float y, int d) {
        const Probes probes = LeadingEdge(x, y, d, see.half);
        if (!NoWall(see, probes)) return false;
        for (const Point& at : {probes.first, probes.second}) {
            const std::uint32_t c = see.At(at.x, at.y);
            if (Red(c) == Collide::ShopSlot && Blue(c) == offer)
                return true;
        }
        return false;
    };
    // The counter is solid: leaning into it from below is the purchase.
    const Probes up = LeadingEdge(see.x, see.y, 1, see.half);
    for (const Point& at : {up.first, up.second}) {
        const std::uint32_t c = see.At(at.x, at.y);
        if (Red(c) == Collide::ShopSlot && Blue(c) == offer) {
            p.hands.Move(1);
            return true;
        }
    }
    return Go(p, target) != kNowhere;
}

}  // namespace playthrough::pilot
