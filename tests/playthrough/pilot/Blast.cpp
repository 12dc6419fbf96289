// A bomb against the rock that hides a way: he stands against one of its
// sides, in line with its middle, facing it, and sets the bomb down there
// (it lands a step ahead, inside the rock's box, where its smoke opens it).
// Again, should a blast miss, while he has bombs.
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kBombs = 2;          // their place in the item panel
constexpr int kFuse = 150;         // frames from a bomb set down to its smoke gone
constexpr float kGap = 4;          // kept off the rock's side
constexpr float kSlack = 6;        // this far off the middle's line still in line

bool IsRock(const Special& s) { return s.Active == 1 && s.Name.Trimmed().ends_with("ExRo"); }

// Standing at (x, y), the side of the rock he stands against, 0 none.
int Against(const Special& rock, float x, float y, float half) {
    for (int d = 1; d <= 4; ++d) {
        const float along = kDx[d] != 0 ? rock.HalfWidth : rock.HalfHeight;
        const float standX = rock.XPos - kDx[d] * (along + half + kGap);
        const float standY = rock.YPos - kDy[d] * (along + half + kGap);
        if (std::fabs(x - standX) <= kSlack && std::fabs(y - standY) <= kSlack) return d;
    }
    return 0;
}

}  // namespace

bool PlayBlast(Pass& p) {
    if (!InItsZone(p)) return false;
    if (!Choose(p, kBombs) || !p.see.inPlay) return false;  // (the panel is no play: chosen first)
    const Special* rock = nullptr;
    bool opening = false;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (!IsRock(s)) continue;
        if (s.Stage == 0) rock = &s;
        else opening = true;
    }
    if (rock == nullptr) return !opening;
    int& setAt = p.memory.leg.pressedAt;
    if (setAt >= 0 && p.frame - setAt < kFuse) return false;  // the bomb's blast and smoke first
    if (!p.see.free || Defend(p)) return false;
    if (Player.Bombs <= 0) {
        p.failure = "no bombs left for the rock";
        return false;
    }
    if (const int d = Against(*rock, p.see.x, p.see.y, p.see.half); d != 0) {
        if (p.see.facing != d) return p.hands.Move(d), false;  // (the rock stops him: a turn)
        p.hands.Hold(kItemKey);
        setAt = p.frame;
        return false;
    }
    Target target;
    target.at = [&](float x, float y) { return Against(*rock, x, y, p.see.half) != 0; };
    if (Go(p, target) == kNowhere) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
