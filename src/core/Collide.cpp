// Which class of the collision vocabulary a painted colour is.
#include "core/Collide.h"

#include "core/Global.h"
#include "core/Names.h"

namespace {

bool PartFits(CollisionPart part, int fixed, int value) {
    switch (part) {
        case CollisionPart::Fixed: return value == fixed;
        case CollisionPart::Direction: return IsDirection(value);
        case CollisionPart::SpriteSlot:
        case CollisionPart::SpecialSlot: return value >= 1 && value <= kSlots;
        case CollisionPart::BlastMaker:
            // A smoke cloud's slot fits as it is, a flame's after FlameBlast is taken off: blue
            // 130 fits as slot 2 when kSlots is at least 2.
            return PartFits(CollisionPart::SpecialSlot, 0, value) ||
                   PartFits(CollisionPart::SpecialSlot, 0, value - Collide::FlameBlast);
        case CollisionPart::ShopSlot: return value >= 1 && value <= 3;
        case CollisionPart::Column: return value >= 1 && value <= 24;
        case CollisionPart::Row: return value >= 1 && value <= 14;
    }
    return false;
}

}  // namespace

const CollisionClass* FindCollisionClass(Colour Painted) {
    const int r = ColorRed(Painted), g = ColorGreen(Painted), b = ColorBlue(Painted);
    for (const CollisionClass& c : kCollisionClasses)
        if (r == c.red && PartFits(c.greenIs, c.green, g) && PartFits(c.blueIs, c.blue, b)) return &c;
    return nullptr;
}
