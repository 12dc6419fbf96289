// A foe the blade passes through (it paints nothing a thrust could meet),
// with the bombs chosen: a bomb laid in its way, in line with it and a little
// off, then out of the blast's reach until the clouds are gone. A foe that
// eats bombs eats it; one a blast stuns shows itself to the sword.
#include <cmath>
#include <vector>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kBombs = 2;            // their place in the item panel
constexpr int kBombSlot = 3;         // the hero's bomb among the weapons
constexpr float kBlastClear = 130;   // from a lit bomb or a cloud: out of the blast
constexpr float kFoeClear = 90;      // from the foe while the bomb burns
constexpr float kInLine = 14;        // this far off his line still counts as in it
constexpr float kLayFrom = 60;       // laid with the foe this far off in line ...
constexpr float kLayTo = 160;        // ... and no farther, walking towards him
constexpr float kLayAnyway = 100;    // this near in line, whichever way it walks: the blast reaches it
constexpr float kWaitFrom = 80, kWaitTo = 120;  // where he waits in line with it

bool Unseen(const Foe& f) { return !f.painted && !f.flashing; }

// The lit bomb and the clouds of its blast.
std::vector<Point> Blasts() {
    std::vector<Point> at;
    if (const Sprite& b = Weapons(kBombSlot); b.Active != 0) at.push_back({b.XPos, b.YPos});
    for (int i = 1; i <= kSlots; ++i)
        if (const Special& c = Specials(i); c.Active != 0 && c.Name.Trimmed() == "Cloud") at.push_back({c.XPos, c.YPos});
    return at;
}

// Out of the blast and off the foe.
bool Clear(const std::vector<Point>& blasts, const Foe& f, float x, float y) {
    for (const Point& b : blasts)
        if (std::hypot(x - b.x, y - b.y) < kBlastClear) return false;
    return std::hypot(x - f.x, y - f.y) >= kFoeClear;
}

// The side on which the foe stands in line to be bombed from here, 0 none.
int LaySide(const Sight& see, const Foe& f) {
    for (int d = 1; d <= 4; ++d) {
        const float across = kDx[d] == 0 ? std::fabs(f.x - see.x) : std::fabs(f.y - see.y);
        const float along = kDx[d] != 0 ? (f.x - see.x) * kDx[d] : (f.y - see.y) * kDy[d];
        const bool coming = (kDx[d] != 0 ? f.vx * kDx[d] : f.vy * kDy[d]) < 0;
        if (across < kInLine && along >= kLayFrom && (along <= kLayAnyway || (coming && along <= kLayTo))) return d;
    }
    return 0;
}

}  // namespace

bool BombFoe(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || see.selected != kBombs) return false;
    const Foe* foe = nullptr;
    for (const Foe& f : see.foes)
        // (what costs nothing to touch is a foe's dying puff, not a foe)
        if (Unseen(f) && f.red != Collide::Trap && f.bite > 0) foe = &f;
    if (foe == nullptr) return false;
    const std::vector<Point> blasts = Blasts();
    Target target;
    if (!blasts.empty()) {
        target.at = [&](float x, float y) { return Clear(blasts, *foe, x, y); };
    } else {
        if (Player.Bombs <= 0) return false;
        if (const int side = see.inField ? LaySide(see, *foe) : 0; side != 0) {
            if (see.facing != side) p.hands.Move(side);
            else p.hands.Hold(kItemKey);
            p.by = "bomb";
            return true;
        }
        target.at = [&](float x, float y) {
            const float dx = std::fabs(x - foe->x), dy = std::fabs(y - foe->y);
            return (dx < kInLine / 2 && dy >= kWaitFrom && dy <= kWaitTo) ||
                   (dy < kInLine / 2 && dx >= kWaitFrom && dx <= kWaitTo);
        };
    }
    if (Go(p, target) == kNowhere) return false;
    p.fighting = true;
    p.by = "bomb clear";
    return true;
}

}  // namespace playthrough::pilot
