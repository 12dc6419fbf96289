// The raft from a dock's end: onto the dock towards the side the leg names
// (the raft goes the way he faces), the ride, and a cell's walk on from where
// he lands so that the next leg begins off the dock.
#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kOffTheDock = 12;  // frames of walking on after landing, a cell's length

}  // namespace

bool PlayRide(Pass& p) {
    if (!InItsZone(p) || !p.see.inPlay) return false;
    int& landedAt = p.memory.leg.pressedAt;
    if (Player.OnRaft != 0) return landedAt = p.frame, false;
    const int side = p.leg.a;
    if (landedAt >= 0) {
        p.hands.Move(side);
        return p.frame - landedAt > kOffTheDock;
    }
    if (!p.see.free || Defend(p)) return false;
    Target target;
    target.touch = [&](float x, float y, int d) {
        if (d != side) return false;
        const Probes probes = LeadingEdge(x, y, d, p.see.half);
        if (!NoWall(p.see, probes)) return false;  // the game meets the wall first
        return p.see.RedAt(probes.first.x, probes.first.y) == Collide::Dock ||
               p.see.RedAt(probes.second.x, probes.second.y) == Collide::Dock;
    };
    if (Go(p, target) == kNowhere) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
