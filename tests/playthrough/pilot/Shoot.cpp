// With the bow (while there is money for arrows) or the wand chosen: turned
// to a mark in line, his way to it clear of walls, the item fired. The marks
// are what only a shot hurts (an armoured body's open weak point, met before
// its armour), or, fighting from afar, any foe. A moving mark is led by where
// it will be when the shot gets there, at its pace over the last few passes;
// an open part is shot only while it will still be open then, by the longest
// it has stayed open before.
#include <cmath>

#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kShotSpeed = 8;     // pixels a pass
constexpr float kDraw = 3;          // passes from the key to the shot's first step
constexpr float kLineInset = 4;     // the line this far inside the mark's edge

bool ClearTo(const Sight& see, float x, float y, int side, float far) {
    for (float along = see.half; along < far; along += 4)
        if (see.RedAt(x + kDx[side] * along, y + kDy[side] * along) == Collide::Wall) return false;
    return true;
}

// Along the line from (x, y) towards side d, the first foe's colour met is a weak point.
bool WeakFirst(const Sight& see, float x, float y, int side, float far) {
    for (float along = see.half; along < far; along += 2) {
        const int red = see.RedAt(x + kDx[side] * along, y + kDy[side] * along);
        if (red >= Collide::EnemyFirst) return red == Collide::WeakPoint;
    }
    return false;
}

// Passes from the key until the shot reaches the mark `along` ahead.
float Flight(float along) { return kDraw + along / kShotSpeed; }

// The open part, shot at from `along` off, is still open when the shot gets there.
bool OpenOnArrival(const Foe& f, float along) {
    return !f.open || f.openLongest == 0 || static_cast<float>(f.openFor) + Flight(along) < static_cast<float>(f.openLongest);
}

}  // namespace

bool Armed(const Sight& see) { return (see.selected == kBow && see.money > 0) || see.selected == kWand; }

bool ShotMeets(const Sight& see, float x, float y, const Foe& f, int side) {
    if (!f.Exposed(side)) return false;
    Box mark = f.Mark();
    mark.vx = f.driftX, mark.vy = f.driftY;
    const float now = AheadOf(x, y, mark.x, mark.y, side);
    if (now <= see.half) return false;
    const float flight = Flight(now);
    const Box ahead = Ahead(mark, flight);
    const float across = kDx[side] == 0 ? x - ahead.x : y - ahead.y;
    if (std::fabs(across) > (kDx[side] == 0 ? mark.halfW : mark.halfH) - kLineInset) return false;
    if (!ClearTo(see, x, y, side, now)) return false;
    // Where he stands from the mark as it is now is where he will stand from it then.
    return !f.open || WeakFirst(see, x - mark.vx * flight, y - mark.vy * flight, side, now + mark.halfW + mark.halfH);
}

int ShotSide(const Sight& see, float x, float y, const Foe& f, bool any) {
    if (!f.painted || !(f.ShotOnly() || (any && f.red >= Collide::SwordImmune))) return 0;
    for (int side = 1; side <= 4; ++side)
        if (ShotMeets(see, x, y, f, side)) return side;
    return 0;
}

bool Shoot(Pass& p, bool any) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.inField || !Armed(see)) return false;
    for (const Foe& f : see.foes) {
        const int side = ShotSide(see, see.x, see.y, f, any);
        if (side == 0) continue;
        if (see.facing != side) {
            if (!p.Move(side)) continue;
        } else {
            const Box m = f.Mark();
            if (!OpenOnArrival(f, AheadOf(see.x, see.y, m.x, m.y, side))) continue;
            p.hands.Hold(kItemKey);
        }
        p.fighting = true;
        p.by = "shoot";
        return true;
    }
    return false;
}

}  // namespace playthrough::pilot
