// Foes that go round a hub faster than he walks (a boss's satellites): met
// from just outside their oval, where the thrust reaches across its edge, the
// sword swung as one is about to cross. The oval is read from what is seen:
// a point going round an oval (dx, dy) about its hub at a pace (vx, vy) turns
// w a pass with w² = -vx vy / (dx dy), and the oval's radii are
// rx² = dx² + (vx / w)², ry² = dy² + (vy / w)². He keeps outside it, the
// farther while it grows, and where the room has no place for him outside
// it, he waits as far off it as he can get.
#include <algorithm>
#include <cmath>
#include <vector>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kFast = 4;         // a pass's pace of a foe that goes round (his step)
constexpr float kRound = 0.7f;     // ... mostly across its offset from the hub
constexpr float kReach = 54;       // the middle of the thrust's tests, ahead of his centre
constexpr float kWholeSwing = 16;  // passes from the key to the blade back
constexpr float kBody = 21;        // half his body as the foes feel it
constexpr float kMargin = 6;       // kept clear of the oval's edge
constexpr float kOvalBerth = 16;   // the oval passed this far off on the way to his place
constexpr float kBeyond = 1.1f;    // the boxes that stand for the oval reach this far beyond it
constexpr float kAtStand = 6;      // this near his place along the line he waits on
constexpr float kAcross = 8;       // his place may lie this far off the line through the hub
constexpr float kSmooth = 0.3f;    // the weight of a new reading of the oval's radii
constexpr float kSpinSmooth = 0.05f;  // ... and of its turn
constexpr float kOffAxes = 4000;   // |dx dy| summed over the orbiters that reads their turn
constexpr float kGrowMost = 4;     // a pass's growth of the oval, at most
constexpr float kSmall = 0.75f;    // of its widest, the oval is small enough to go round
constexpr float kSafe = 0.05f;     // out of the oval's reach by this share of its radii
constexpr float kWellOff = 0.3f;   // waiting where there is no room for his place
constexpr float kSwitch = 40;      // a small oval's side is left with less room than this
constexpr int kFleeLongest = 16;   // steps of a way out of the oval's reach near by
constexpr int kCrossLongest = 24;  // steps of a way across the orbiters' round looked ahead
constexpr int kCrossWait = 4;      // passes he waits for a gap where none meets him

using Ring = Memory::Zone::Ring;

// The foes going round a hub, and the hub (nullptr: none). One seen going
// round stays one when the oval folds flat and it goes to and fro.
const Foe* Orbiters(const Sight& see, Ring& ring, std::vector<const Foe*>& orbiters) {
    const Foe* hub = nullptr;
    for (const Foe& f : see.foes) {
        if (f.owner == 0 || f.speed < kFast || !(f.painted || f.flashing)) continue;
        const auto h = std::find_if(see.foes.begin(), see.foes.end(), [&](const Foe& o) { return o.slot == f.owner; });
        if (h == see.foes.end()) continue;
        const float dx = f.x - h->x, dy = f.y - h->y, vx = f.vx - h->vx, vy = f.vy - h->vy;
        const float pace = Length(vx, vy), far = Length(dx, dy);
        const bool round = pace * far > 0 && std::fabs(dx * vy - dy * vx) >= kRound * pace * far;
        if (!round && !ring.slots.count(f.slot)) continue;
        ring.slots.insert(f.slot);
        hub = &*h;
        orbiters.push_back(&f);
    }
    return hub;
}

// The oval as seen now, folded into what was seen before. An orbiter
// flashing from a hit is thrown off its round for a moment: left out.
void ReadOval(const Foe& hub, const std::vector<const Foe*>& all, Ring& ring) {
    std::vector<const Foe*> orbiters;
    for (const Foe* f : all)
        if (!f->flashing) orbiters.push_back(f);
    if (orbiters.empty()) return;
    float turn = 0, weight = 0;
    for (const Foe* f : orbiters) {
        const float dx = f->x - hub.x, dy = f->y - hub.y, vx = f->vx - hub.vx, vy = f->vy - hub.vy;
        turn += -vx * vy * (dx * dy >= 0 ? 1.0f : -1.0f);
        weight += std::fabs(dx * dy);
    }
    // Read only where the orbiters lie well off both axes; and slowly, as
    // the oval's changes of shape show in their pace.
    if (weight > kOffAxes && turn > 0) {
        const float w = std::sqrt(turn / weight);
        ring.spin = ring.spin == 0 ? w : ring.spin + kSpinSmooth * (w - ring.spin);
    }
    float rx = 0, ry = 0;
    for (const Foe* f : orbiters) {
        const float dx = f->x - hub.x, dy = f->y - hub.y, vx = f->vx - hub.vx, vy = f->vy - hub.vy;
        const float w = std::max(ring.spin, 0.01f);
        rx = std::max(rx, ring.spin > 0 ? Length(dx, vx / w) : std::fabs(dx));
        ry = std::max(ry, ring.spin > 0 ? Length(dy, vy / w) : std::fabs(dy));
    }
    // One more or fewer shifts the reading: no growth read then.
    const int count = static_cast<int>(orbiters.size());
    if (ring.rx > 0 && count == ring.count) {
        ring.growX += kSmooth * (std::clamp(rx - ring.rx, -kGrowMost, kGrowMost) - ring.growX);
        ring.growY += kSmooth * (std::clamp(ry - ring.ry, -kGrowMost, kGrowMost) - ring.growY);
    }
    ring.rx = rx, ring.ry = ry, ring.count = count;
    ring.widestX = std::max(ring.widestX, rx), ring.widestY = std::max(ring.widestY, ry);
}

// How far the oval reaches from the hub towards side d over the next swing,
// an orbiter's half included.
float Extent(const Ring& ring, int d, float orbiterHalf) {
    const bool across = kDx[d] != 0;
    const float r = across ? ring.rx : ring.ry, grow = across ? ring.growX : ring.growY;
    return r + std::max(grow, 0.0f) * kWholeSwing + orbiterHalf;
}

// How far he can stand from the hub towards side d: the ground along the
// line from it and beside it (a gap he would have to thread is no room).
float Room(const Pass& p, const Foe& hub, int d) {
    float room = 2000;
    for (float across = -kAcross; across <= kAcross; across += kAcross) {
        float along = 0;
        const auto open = [&](float a) {
            return p.ground.Standable(hub.x + kDx[d] * a + kDy[d] * across, hub.y + kDy[d] * a + kDx[d] * across);
        };
        while (along < room && open(along + 4)) along += 4;
        room = std::min(room, along);
    }
    return room;
}

// Where he waits towards side d: the thrust's reach beyond the oval, and
// farther while it grows.
float Stand(const Ring& ring, int d, float half) {
    const float r = kDx[d] != 0 ? ring.rx : ring.ry;
    return std::max(r + kReach, Extent(ring, d, half) + kBody + kMargin);
}

// The room beyond his place towards side d, and beyond the widest the oval
// has been (it will be so again).
float Slack(const Pass& p, const Foe& hub, const Ring& ring, int d, float half) {
    const float widest = kDx[d] != 0 ? ring.widestX : ring.widestY;
    return Room(p, hub, d) - std::max(Stand(ring, d, half), widest + kReach);
}

// The side of the hub he stands on.
int SideOf(const Pass& p, const Foe& hub) {
    const float dx = p.see.x - hub.x, dy = p.see.y - hub.y;
    return std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? 2 : 4) : (dy > 0 ? 3 : 1);
}

// The side of the hub he waits on: at first the side he is on, kept while it
// has room (the way to another goes round the oval, where it may grow over
// him); else the one with the most room.
int Side(const Pass& p, const Foe& hub, Ring& ring, float half) {
    const int on = ring.side != 0 ? ring.side : SideOf(p, hub);
    // While the oval is small he can go round it: a side whose room runs
    // short (the hub drifts his way) is left then, not once it is wide.
    const bool small = ring.rx < kSmall * ring.widestX && ring.ry < kSmall * ring.widestY;
    if (Slack(p, hub, ring, on, half) >= (small ? kSwitch : 0)) return ring.side = on;
    float best = -1e9f;
    int side = 0;
    for (int d = 1; d <= 4; ++d)
        if (const float slack = Slack(p, hub, ring, d, half); slack > best) best = slack, side = d;
    return ring.side = side;
}

// How far his body at (x, y) lies outside the oval's reach over the next
// swing, as a share of its radii (below 0: within it).
float Outside(const Ring& ring, const Foe& hub, float x, float y, float half) {
    const float nx = std::clamp(hub.x, x - kBody, x + kBody) - hub.x;
    const float ny = std::clamp(hub.y, y - kBody, y + kBody) - hub.y;
    const float ex = Extent(ring, 2, half) + kMargin, ey = Extent(ring, 1, half) + kMargin;
    return Length(nx / ex, ny / ey) - 1;
}

// The oval, `berth` beyond its reach, as three boxes whose corners lie just
// beyond it: the corners of one box round it would wall off the room's corners.
void KeepOffOval(const Ring& ring, const Foe& hub, float half, float berth, Keep& keep) {
    const float ex = Extent(ring, 2, half) + berth, ey = Extent(ring, 1, half) + berth;
    for (const float slant : {0.35f, 0.785f, 1.22f}) {
        Box oval = hub;
        oval.halfW = kBeyond * ex * std::cos(slant), oval.halfH = kBeyond * ey * std::sin(slant);
        keep.push_back(oval);
    }
}

// On his place, facing the hub: the sword when an orbiter is about to cross
// the thrust's reach.
void Swing(Pass& p, const std::vector<const Foe*>& orbiters, int face) {
    if (p.see.facing != face) return static_cast<void>(p.Move(face));
    for (const Foe* f : orbiters)
        for (float t = 3; t <= 7; t += 2)
            if (ThrustMeets(p.see.x, p.see.y, face, Ahead(*f, t), 2)) return p.hands.Hold(kSwordKey);
}

// Where an orbiter will be in t passes: going on round its oval as it is
// now, about the hub going on as it goes.
Box Predict(const Foe& f, const Foe& hub, const Ring& ring, float t) {
    const float w = std::max(ring.spin, 0.01f), c = std::cos(w * t), s = std::sin(w * t);
    const float dx = f.x - hub.x, dy = f.y - hub.y, vx = f.vx - hub.vx, vy = f.vy - hub.vy;
    Box at = f;
    at.x = hub.x + hub.vx * t + dx * c + vx / w * s;
    at.y = hub.y + hub.vy * t + dy * c + vy / w * s;
    return at;
}

// An orbiter meets his body at (x, y) t passes on.
bool Meets(const std::vector<const Foe*>& orbiters, const Foe& hub, const Ring& ring, float x, float y, float t) {
    for (const Foe* f : orbiters)
        if (Touches(x, y, kBody, Predict(*f, hub, ring, t), kMargin)) return true;
    return false;
}

// His body at (x, y) lies within the orbiters' round, clear of it.
bool Within(const Ring& ring, const Foe& hub, float x, float y, float half) {
    const float ix = ring.rx + std::min(ring.growX, 0.0f) * kWholeSwing - half - kMargin;
    const float iy = ring.ry + std::min(ring.growY, 0.0f) * kWholeSwing - half - kMargin;
    if (ix <= kBody || iy <= kBody) return false;
    return Length((std::fabs(x - hub.x) + kBody) / ix, (std::fabs(y - hub.y) + kBody) / iy) < 1;
}

// The first pass an orbiter meets him standing (way 0) or going straight
// towards side `way` as far as the ground lets him (kCrossLongest + 1: none).
int FirstMeeting(const Pass& p, const Ring& ring, const Foe& hub, const std::vector<const Foe*>& orbiters, int way) {
    float x = p.see.x, y = p.see.y;
    for (int t = 1; t <= kCrossLongest; ++t) {
        if (way != 0 && p.ground.Open(x, y, way)) x += kDx[way] * kStep, y += kDy[way] * kStep;
        if (Meets(orbiters, hub, ring, x, y, static_cast<float>(t))) return t;
    }
    return kCrossLongest + 1;
}

// A walk across the orbiters' round is timed: he steps on while no orbiter
// meets him before the walk is through the round, and waits for a gap where
// none meets him standing. Crossing ahead of one, he is slower than it.
void Timed(Pass& p, const Ring& ring, const Foe& hub, const std::vector<const Foe*>& orbiters, float half, int d) {
    const std::vector<Point> path = p.ground.Path(kCrossLongest);
    bool in = false, clear = true;
    for (std::size_t i = 0; i < path.size() && clear; ++i) {
        const Point& q = path[i];
        const bool round = Outside(ring, hub, q.x, q.y, half) < 0 && !Within(ring, hub, q.x, q.y, half);
        if (in && !round) break;
        in = in || round;
        clear = !Meets(orbiters, hub, ring, q.x, q.y, static_cast<float>(i + 1));
    }
    if (clear) return static_cast<void>(p.Move(d));
    // Waiting for a gap, he swings at those going by.
    int best = 0, latest = FirstMeeting(p, ring, hub, orbiters, 0);
    if (latest > kCrossWait) {
        if (p.see.facing == d) Swing(p, orbiters, d);
        return;
    }
    // He waits where one is about to meet him: of standing and going
    // straight each way, what meets him latest.
    for (int way = 1; way <= 4; ++way)
        if (const int at = FirstMeeting(p, ring, hub, orbiters, way); at > latest) best = way, latest = at;
    if (best != 0) p.Move(best);
}

// The nearest place at least `want` outside the oval's reach, by the
// shortest way (out of the oval first: no way round it then). A place near
// by comes first, outside the oval as it grows or else as it is (the growing
// ends), by a way that keeps off the orbiters' round (along a wall the oval
// grows against, hugging the wall): a far one, there now, is gone the next
// pass as the oval grows, and he would turn from one to another across it.
// A way across the round is timed.
void Flee(Pass& p, const Ring& ring, const Foe& hub, const std::vector<const Foe*>& orbiters, float half, float want) {
    Ring now = ring;
    Target target;
    target.at = [&](float x, float y) { return Outside(now, hub, x, y, half) >= want; };
    Keep keep;
    KeepOffOval(now, hub, half, 0, keep);
    for (const bool growing : {true, false}) {
        if (!growing) now.growX = now.growY = 0;
        const int d = p.ground.Walk(p.see, target, keep);
        if (d == kHere) return;
        if (d > 0 && static_cast<int>(p.ground.Path(kFleeLongest + 1).size()) <= kFleeLongest)
            return Timed(p, ring, hub, orbiters, half, d);
    }
    now = ring;
    if (const int d = p.ground.Walk(p.see, target); d > 0) Timed(p, ring, hub, orbiters, half, d);
}

// His place: on the line from the hub towards `side`, `stand` from it.
Target Place(const Foe& hub, int side, float stand) {
    const float x = hub.x + kDx[side] * stand, y = hub.y + kDy[side] * stand;
    Target target;
    target.at = [x, y, side](float tx, float ty) {
        return kDx[side] != 0 ? std::fabs(tx - x) <= 2 && std::fabs(ty - y) <= kAcross
                              : std::fabs(ty - y) <= 2 && std::fabs(tx - x) <= kAcross;
    };
    return target;
}

// What a walk round the oval keeps off: the foes, and the oval a berth beyond its reach.
Keep KeepRound(const Pass& p, const Ring& ring, const Foe& hub, float half) {
    Keep keep(p.see.foes.begin(), p.see.foes.end());
    KeepOffOval(ring, hub, half, kOvalBerth, keep);
    return keep;
}

// The first step to his place, round the oval and the other foes (kNowhere:
// no way round).
int WayRound(Pass& p, const Ring& ring, const Foe& hub, int side, float stand, float half) {
    return p.ground.Walk(p.see, Place(hub, side, stand), KeepRound(p, ring, hub, half), true);
}

// With no way round, he waits on this side of the oval, outside where it
// reaches at its widest (it pulses: outside it only as it is now, he is in
// its way at its next widening), and swings at the orbiters going by: facing
// the hub, he keeps to a place nearer it. False when no such place is left him.
bool WaitOff(Pass& p, const Ring& ring, const Foe& hub, const std::vector<const Foe*>& orbiters, float half) {
    Ring widest = ring;
    widest.rx = ring.widestX, widest.ry = ring.widestY, widest.growX = widest.growY = 0;
    const int face = Opposite(SideOf(p, hub));
    const float want = p.see.facing == face ? 0 : kSafe;
    Target off;
    off.at = [&](float tx, float ty) { return Outside(widest, hub, tx, ty, half) >= want; };
    const int d = p.ground.Walk(p.see, off, KeepRound(p, ring, hub, half), true);
    if (d > 0) p.Move(d);
    if (d == kHere) {
        if (p.see.facing == face) Swing(p, orbiters, face);
        else if (Outside(widest, hub, p.see.x + kDx[face] * kStep, p.see.y + kDy[face] * kStep, half) >= 0)
            p.Move(face);
    }
    return d != kNowhere;
}

// Across the orbiters' round and through it to his place, each way over the
// round timed; within it, round the hub.
void Cross(Pass& p, const Ring& ring, const Foe& hub, const std::vector<const Foe*>& orbiters, float half, int side,
           float stand) {
    Keep keep;
    for (const Foe& f : p.see.foes)
        if (std::find(orbiters.begin(), orbiters.end(), &f) == orbiters.end()) keep.push_back(f);
    if (const int d = p.ground.Walk(p.see, Place(hub, side, stand), keep); d > 0)
        Timed(p, ring, hub, orbiters, half, d);
}

}  // namespace

bool Waylay(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free) return false;
    std::vector<const Foe*> orbiters;
    Ring& ring = p.memory.zone.ring;
    const Foe* hub = Orbiters(see, ring, orbiters);
    if (hub == nullptr) return false;
    ReadOval(*hub, orbiters, ring);
    const float half = orbiters.front()->halfW;
    int side = Side(p, *hub, ring, half);
    p.fighting = true;
    p.by = "waylay";
    const auto place = [&](int d) { return std::min(Stand(ring, d, half), Room(p, *hub, d)); };
    const bool within = Within(ring, *hub, see.x, see.y, half);
    if (!within && Outside(ring, *hub, see.x, see.y, half) < 0) {
        p.by = "waylay, out of the oval";
        return Flee(p, ring, *hub, orbiters, half, kSafe), true;
    }
    // No room for his place on any side (the oval spans the room): he waits
    // well outside it.
    if (place(side) < Stand(ring, side, half)) {
        p.by = "waylay, no room";
        return Flee(p, ring, *hub, orbiters, half, kWellOff), true;
    }
    int step = WayRound(p, ring, *hub, side, place(side), half);
    // No way round to the side with the most room: the side he is on does,
    // while its room holds his place.
    const int mine = SideOf(p, *hub);
    if (step == kNowhere && mine != side && Slack(p, *hub, ring, mine, half) >= 0) {
        side = ring.side = mine;
        step = WayRound(p, ring, *hub, side, place(side), half);
    }
    // Where he stands along the line through the hub towards his side.
    const float along = kDx[side] != 0 ? (see.x - hub->x) * kDx[side] : (see.y - hub->y) * kDy[side];
    const float across = kDx[side] != 0 ? see.y - hub->y : see.x - hub->x;
    if (std::fabs(along - place(side)) <= kAtStand && std::fabs(across) <= kAcross)
        return Swing(p, orbiters, Opposite(side)), true;
    if (step > 0) {
        p.by = side == mine ? "waylay, to his place" : "waylay, round to his place";
        p.Move(step);
    }
    if (step != kNowhere) return true;
    // No way round: he waits on this side while it leaves him room outside
    // the oval, and else goes across it (a player would not stay cornered
    // while it drifts his way).
    p.by = "waylay, no way round";
    if (within || !WaitOff(p, ring, *hub, orbiters, half)) {
        p.by = "waylay, across";
        Cross(p, ring, *hub, orbiters, half, side, place(side));
    }
    return true;
}

}  // namespace playthrough::pilot
