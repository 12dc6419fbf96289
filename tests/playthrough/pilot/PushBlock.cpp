// A block pushed towards a side: he walks to the middle of its far side and
// leans on it until it slides (it feels him just beyond that side's middle,
// and moves only in a room whose foes are beaten).
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kSlack = 3;  // this far off the side's middle he still leans on it

}  // namespace

bool IsBlock(const Special& s) { return s.Active == 1 && s.Name.Trimmed().ends_with("Bloc"); }

bool PushBlock(Pass& p, int side) {
    const Sight& see = p.see;
    // The block at rest nearest him.
    const Special* block = nullptr;
    float best = 1e9f;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (!IsBlock(s) || s.Stage != 0) continue;
        if (const float far = std::fabs(s.XPos - see.x) + std::fabs(s.YPos - see.y); far < best) best = far, block = &s;
    }
    if (block == nullptr) return false;
    const float half = kDx[side] != 0 ? block->HalfWidth : block->HalfHeight;
    const float standX = block->XPos - kDx[side] * (half + see.half);
    const float standY = block->YPos - kDy[side] * (half + see.half);
    const bool along = std::fabs(kDx[side] != 0 ? see.y - standY : see.x - standX) <= kSlack;
    const bool against = std::fabs(kDx[side] != 0 ? see.x - standX : see.y - standY) <= 6;
    if (along && against) {
        p.hands.Move(side);
        return true;
    }
    Target target;
    target.at = [&](float x, float y) { return std::fabs(x - standX) <= kSlack && std::fabs(y - standY) <= kSlack + 2; };
    return Go(p, target, block, side) != kNowhere;
}

}  // namespace playthrough::pilot
