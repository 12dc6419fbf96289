// A rock that hides a way, bombed open: from in line with its middle (rocks
// side by side, the middle of them all), the bomb laid so its smoke covers it
// (it lands a little ahead of him); then out of the blast, and of each rock's
// own, until they are over.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kRockOffLine = 4;
constexpr float kLands = 40;       // how far ahead of him a bomb is set down
constexpr float kSmokeReach = 14;  // the smoke meets what lies this far either side of that, with room
constexpr float kTurn = 4;         // a turn is a step: room for it
constexpr float kAway = 104;       // out of a blast's reach from its middle (its clouds spread)
// From a bomb laid to its smoke, which is what sets a rock off: the fuse, the
// clouds' burst, hold and fading, with room.
constexpr int kToSmoke = 150;

// From (x, y), the side towards which a bomb's smoke would cover (ax, ay), or 0.
int BombSide(float x, float y, float ax, float ay, float slack) {
    for (int d = 1; d <= 4; ++d) {
        const float across = kDx[d] == 0 ? ax - x : ay - y;
        const float along = AheadOf(x, y, ax, ay, d);
        if (std::fabs(across) <= kRockOffLine && std::fabs(along - kLands) <= kSmokeReach - slack) return d;
    }
    return 0;
}

// Where the blasts are going on: his bomb, and each rock set off.
std::vector<Point> Blasts(const Pass& p) {
    std::vector<Point> at;
    const Sprite& bomb = Weapons(3);
    if (bomb.Active != 0) at.push_back({bomb.XPos, bomb.YPos});
    for (int i = 1; i <= kSlots; ++i)
        if (IsRock(Specials(i)) && Specials(i).Stage != 0) at.push_back({Specials(i).XPos, Specials(i).YPos});
    if (p.frame - p.memory.leg.firedAt < kToSmoke) at.push_back({p.memory.leg.bombX, p.memory.leg.bombY});
    return at;
}

// The middle of the watching rock nearest him and those beside it.
Point Mark(const Sight& see) {
    const Special* nearest = nullptr;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (!IsRock(s) || s.Stage != 0) continue;
        if (nearest == nullptr || Length(s.XPos - see.x, s.YPos - see.y) < Length(nearest->XPos - see.x, nearest->YPos - see.y))
            nearest = &s;
    }
    if (nearest == nullptr) return {-1, -1};
    float x = 0, y = 0, n = 0;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (!IsRock(s) || s.Stage != 0) continue;
        if (std::fabs(s.XPos - nearest->XPos) > Game.TileWidth * 1.2f || std::fabs(s.YPos - nearest->YPos) > Game.TileHeight * 1.2f) continue;
        x += s.XPos, y += s.YPos, n += 1;
    }
    return {x / n, y / n};
}

}  // namespace

bool IsRock(const Special& s) { return s.Active != 0 && s.Name.Trimmed().ends_with("ExRo"); }

bool ClearOfBlast(Pass& p) {
    if (!p.see.inPlay || !p.see.free) return false;
    const std::vector<Point> blasts = Blasts(p);
    if (blasts.empty()) return false;
    const auto clear = [&](float x, float y) {
        for (const Point& b : blasts)
            if (std::max(std::fabs(x - b.x), std::fabs(y - b.y)) < kAway) return false;
        return true;
    };
    // Out of its reach already: the foes still come at him while he waits,
    // so he fights them from there, a step back into the reach barred.
    if (clear(p.see.x, p.see.y)) {
        for (int d = 1; d <= 4; ++d)
            if (!clear(p.see.x + kDx[d] * kStep, p.see.y + kDy[d] * kStep)) p.unsafe |= 1u << d;
        if (!Defend(p)) p.by = "clear of the blast";
        return true;
    }
    Target target;
    target.at = clear;
    if (Go(p, target) == kNowhere) return false;
    if (*p.by == 0) p.by = "clear of the blast";
    return true;
}

bool BombRock(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    const Point mark = Mark(see);
    if (mark.x < 0) return false;
    if (Player.Bombs <= 0) {
        p.failure = "no bomb left for the rock";
        return true;
    }
    if (const int side = BombSide(see.x, see.y, mark.x, mark.y, 0); side != 0 && see.facing == side) {
        p.hands.Hold(kItemKey);
        p.memory.leg.firedAt = p.frame;
        p.memory.leg.bombX = see.x + kDx[side] * kLands, p.memory.leg.bombY = see.y + kDy[side] * kLands;
        p.by = "bomb";
        return true;
    }
    if (const int side = BombSide(see.x, see.y, mark.x, mark.y, kTurn); side != 0) {
        p.hands.Move(side);
        return true;
    }
    Target target;
    target.at = [&](float x, float y) { return BombSide(x, y, mark.x, mark.y, kTurn) != 0; };
    return Go(p, target) != kNowhere;
}

}  // namespace playthrough::pilot
