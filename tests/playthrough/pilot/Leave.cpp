// Walking to where a goal lies, round the foes where there is a way; and
// leaving the zone by the way out that leads to a zone: an edge or a door to
// a neighbour, the way back out of a cave or cellar, or the stairs, hole or
// passage down to the zone's secret one.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Cleared.h"
#include "core/Global.h"
#include "core/Collide.h"
#include "objects/scenery/Block.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kBerth = 8;      // foes passed this far off where there is room
constexpr float kWideBerth = 40;  // and one whose touch costs half his health
constexpr int kWaitLongest = 30 * kFps;
constexpr int kSneakSteps = 24;     // the stretch of the way ahead that must be clear, in steps
constexpr float kSneakMargin = 8;
constexpr float kTrapReach = 100;  // in a trap's line this near, its dash comes too fast to step out of

// The way-out blues that lead to `zone`.
std::vector<int> WaysTo(std::string_view zone) {
    std::vector<int> blues;
    for (int side = 1; side <= 4; ++side) {
        const std::string exit = Beyond(side);
        if (exit == zone || (exit == "Return" && ReturnZone == zone)) blues.push_back(side);
    }
    if (CurrentZone.SecretZone.Trimmed() == zone)
        for (int blue : {Collide::HoleBlue, Collide::EntranceBlue, Collide::LakeStairsBlue}) blues.push_back(blue);
    return blues;
}

// The way ahead clear of the foes whose touch costs half his health: where
// he will be in each of the next passes along it, none can be there yet,
// going as fast as it has been seen to go. Steps that take him farther from
// a foe than he is now are clear of it.
bool Clear(const Pass& p, const std::vector<Point>& path) {
    const float half = p.see.half;
    for (const Foe& f : p.see.foes) {
        if (!f.Dangerous(p.see.health) || !(f.painted || f.flashing)) continue;
        const float now = Gap(p.see.x, p.see.y, f) - half;
        for (std::size_t t = 0; t < path.size(); ++t) {
            const float gap = Gap(path[t].x, path[t].y, f) - half;
            if (gap < now + 0.5f && gap < kSneakMargin + f.speed * static_cast<float>(t + 1)) return false;
        }
    }
    return true;
}

// The walk's step d (or none, kHere or kNowhere).
int StepOn(Pass& p, int d) {
    if (d > 0 && !p.Move(d)) return ShotsOnTheWay(p, true), kHere;  // a shot crosses the way: he lets it by
    if (d > 0) ShotsOnTheWay(p, false);
    if (d > 0 && *p.by == 0) p.by = "go";
    return d;
}

}  // namespace

std::string Beyond(int side) {
    const std::string exits[5] = {"", CurrentZone.ExitNorth.Trimmed(), CurrentZone.ExitEast.Trimmed(),
                                  CurrentZone.ExitSouth.Trimmed(), CurrentZone.ExitWest.Trimmed()};
    return side >= 1 && side <= 4 ? exits[side] : "";
}

void KeepOffBlocks(Keep& keep, const Special* pushed, int side) {
    for (int i = 1; i <= kSlots; ++i) {
        const Special& s = Specials(i);
        if (!IsBlock(s) || s.Stage != 0) continue;
        Box k;
        k.slot = -i, k.x = s.XPos, k.y = s.YPos;
        k.halfW = static_cast<float>(s.HalfWidth) + kBlockBerth, k.halfH = static_cast<float>(s.HalfHeight) + kBlockBerth;
        if (&s != pushed) {
            keep.push_back(k);
            continue;
        }
        // The block he goes to push: he keeps his body off the spots beside
        // its other sides, each frame over one counts towards a push that way.
        for (int d = 1; d <= 4; ++d) {
            if (d == Opposite(side)) continue;
            const PushSpot at = PushFelt(s, d);
            Box spot;
            spot.slot = -i, spot.x = at.x, spot.y = at.y, spot.halfW = spot.halfH = kLeanBerth;
            keep.push_back(spot);
        }
    }
}

// Standing still over the spot beside a block's side where the game feels a
// push, he leans on it: every frame of it counts towards a push, and a block
// pushed the wrong way (a hit threw him against it) may never come back.
// Only a lean that pushes the way `pushing` is his to keep.
bool StepOffBlock(Pass& p, int pushing) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || IsRoomCleared() != 1) return false;
    const float reach = see.half - 2;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& b = Specials(i);
        if (!IsBlock(b) || b.Stage != 0) continue;
        // Beside side d: a step towards d takes him off it.
        for (int d = 1; d <= 4; ++d) {
            const PushSpot felt = PushFelt(b, d);
            if (Opposite(d) != pushing && std::fabs(felt.x - see.x) <= reach && std::fabs(felt.y - see.y) <= reach) {
                p.by = "off the block";
                return p.Move(d), true;
            }
        }
    }
    return false;
}

// Round the foes where there is a way. Where the only way goes through them,
// a foe whose body it meets is dealt with first (WayBarred); where it passes
// a foe whose touch costs half his health, he goes on while the next stretch
// of it is clear of that foe's reach, and otherwise keeps out of it and
// waits for it to move off (a while at most in one zone).
int Go(Pass& p, const Target& target, const Special* pushed, int side) {
    Keep keep;
    bool dangerous = false;
    for (const Foe& f : p.see.foes) {
        Box k = f;
        const bool bites = f.Dangerous(p.see.health) && (f.painted || f.flashing);
        const float berth = bites ? kWideBerth : kBerth;
        dangerous = dangerous || bites;
        k.halfW += berth, k.halfH += berth;
        keep.push_back(k);
    }
    // Near a trap, his centre off its row and column, where he can.
    for (const Box& t : p.see.traps) {
        Box row = t, column = t;
        row.halfW += kTrapReach, row.halfH -= p.see.half - 2;
        column.halfH += kTrapReach, column.halfW -= p.see.half - 2;
        keep.push_back(row);
        keep.push_back(column);
    }
    KeepOffBlocks(keep, pushed, side);
    int d = p.ground.Walk(p.see, target, keep, dangerous);
    const bool pastBiters = d == kNowhere && dangerous;  // the only way passes a foe whose touch costs half his health
    if (pastBiters) d = p.ground.Walk(p.see, target, keep);
    if (d <= 0 || !p.ground.Through()) return StepOn(p, d);
    // No way round the foes: the way through them.
    const std::vector<Point> way = p.ground.Path(kSneakSteps);
    if (WayBarred(p, d, way)) return kHere;
    if (pastBiters && !Clear(p, way) && ++p.memory.zone.waited < kWaitLongest) {
        if (!BackOff(p)) p.by = "wait";
        if (std::getenv("PLAYTHROUGH_TRACE") != nullptr) {
            for (const Point& at : way) std::printf(" %.0f,%.0f", at.x, at.y);
            std::printf(" (the way)\n");
        }
        return kHere;
    }
    return StepOn(p, d);
}

bool Leave(Pass& p, std::string_view zone) {
    const std::vector<int> blues = WaysTo(zone);
    if (blues.empty()) return false;
    Target target;
    target.out = [&](int blue) {
        for (int b : blues)
            if (b == blue) return true;
        return false;
    };
    return Go(p, target) != kNowhere;
}

}  // namespace playthrough::pilot
