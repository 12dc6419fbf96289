// A foe the blade passes through (it paints nothing a thrust could meet),
// with the bombs chosen: a bomb laid where the foe, walking on as it walks,
// will step onto it or stand in its blast when it goes off (bombs are few:
// none for one walking away, nor for one a wall or a stop will turn first),
// then out of the blast's reach until the clouds are gone. A foe that eats
// bombs eats it; one a blast stuns shows itself to the sword.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"
#include "playthrough/pilot/Ground.h"

namespace playthrough::pilot {
namespace {

constexpr int kBombSlot = 3;         // the hero's bomb among the weapons
constexpr float kBlastClear = 130;   // from a lit bomb or a cloud: out of the blast
constexpr float kFoeClear = 90;      // from the foe while the bomb burns
constexpr float kInLine = 14;        // this far off his line still counts as in it
constexpr float kLayFrom = 60;       // laid with the foe no nearer him than this
constexpr float kWaitFrom = 80, kWaitTo = 120;  // where he waits in line with it
constexpr float kAhead = 40;         // the bomb goes down this far ahead of him
constexpr float kFuse = 50;          // passes from the bomb laid to its blast
constexpr float kBurst = 8;          // passes the blast hurts
constexpr float kMouth = 12;         // a foe walking this near the bomb's centre line meets it
constexpr float kLookStep = 4;       // its way on is looked at every this many pixels
constexpr float kCloud = 1.5f;       // a cloud's blast, in his half sizes, about each of ...
constexpr float kClouds[7][2] = {{0, 0}, {-2, 0}, {2, 0}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}};  // ... these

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
        if (Length(x - b.x, y - b.y) < kBlastClear) return false;
    return Length(x - f.x, y - f.y) >= kFoeClear;
}

// Only its body feels a blast or meets a wall, not the head or tail it
// paints beyond it when it faces across: of its box, the square of the
// shorter side.
float BodyHalf(const Foe& f) { return std::min(f.halfW, f.halfH); }

// Going on at its pace, the foe meets no wall for `passes`: a wall ends its
// walk, and it turns.
bool WayOpen(const Sight& see, const Foe& f, float passes) {
    const float pace = Length(f.vx, f.vy);
    if (pace == 0) return true;
    const int d = std::fabs(f.vx) >= std::fabs(f.vy) ? (f.vx > 0 ? 2 : 4) : (f.vy > 0 ? 3 : 1);
    for (float s = 0; s <= pace * passes; s += kLookStep)
        if (!NoWall(see, LeadingEdge(f.x + f.vx / pace * s, f.y + f.vy / pace * s, d, BodyHalf(f)))) return false;
    return true;
}

// A corner of the foe's body at (x, y) lies in the blast of a bomb at (bx, by).
bool InBlast(const Sight& see, const Foe& f, float x, float y, float bx, float by) {
    const float half = BodyHalf(f);
    for (const auto& c : kClouds)
        for (const float cx : {x - half, x + half})
            for (const float cy : {y - half, y + half})
                if (Length(cx - (bx + c[0] * see.half), cy - (by + c[1] * see.half)) < kCloud * see.half) return true;
    return false;
}

// Walking on as it walks now, the foe meets a bomb laid at (bx, by) before
// it goes off, or stands in its blast then.
bool Meets(const Sight& see, const Foe& f, float bx, float by) {
    const float pace = Length(f.vx, f.vy);
    // One coming to a stop (its walk ended at a wall) turns next, nobody
    // knows which way; one that has stood a while stays.
    if (pace < Length(f.driftX, f.driftY) / 2) return false;
    if (pace > 0) {
        const float along = ((bx - f.x) * f.vx + (by - f.y) * f.vy) / pace;
        const float across = std::fabs((bx - f.x) * f.vy - (by - f.y) * f.vx) / pace;
        if (along > 0 && along <= pace * kFuse && across < kMouth && WayOpen(see, f, along / pace)) return true;
    }
    if (!WayOpen(see, f, kFuse)) return false;
    for (const float t : {kFuse, kFuse + kBurst})
        if (!InBlast(see, f, f.x + f.vx * t, f.y + f.vy * t, bx, by)) return false;
    return true;
}

// The side on which a bomb laid now meets the foe, 0 none.
int LaySide(const Sight& see, const Foe& f) {
    if (Length(f.x - see.x, f.y - see.y) < kLayFrom) return 0;
    for (int d = 1; d <= 4; ++d)
        if (Meets(see, f, see.x + kDx[d] * kAhead, see.y + kDy[d] * kAhead)) return d;
    return 0;
}

}  // namespace

bool BombFoe(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || see.selected != kBombs) return false;
    const Foe* foe = nullptr;
    for (const Foe& f : see.foes)
        // (what costs nothing to touch is a foe's dying puff or its coming, not a foe)
        if (Unseen(f) && f.red != Collide::Trap && f.bite > 0) foe = &f;
    if (foe == nullptr) return false;
    const std::vector<Point> blasts = Blasts();
    Target target;
    if (!blasts.empty()) {
        target.at = [&](float x, float y) { return Clear(blasts, *foe, x, y); };
    } else {
        // Out in the open a foe can be left behind, and a rock that hides a
        // way takes a bomb: there the last one is kept.
        if (Player.Bombs <= 0 || (Player.Bombs == 1 && !see.room)) return false;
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
