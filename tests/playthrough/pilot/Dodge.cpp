// Foes' shots: where each will be in the next half second, against where he
// will be standing or walking each way (stopping where a wall stops him).
// When one will meet him where he stands, the way that keeps him clear
// longest, of shots and of the foes' touches (each going as it goes: out of
// a shot's way into a foe is no way out); when none will, the ways that walk into one are barred for the
// other behaviours. A shot flying straight at the side he faces is stopped
// by his shield (not while the blade is out), so it does not count. A way
// that ends in a pocket of the field (open only back the way he came) is
// taken only to get out of a shot's way soon: the next shot along the way
// in finds him there with nowhere to go. Between ways equally clear, one
// that takes him into (or past) the row a wide foe the blade does not hurt
// walks along comes last: it sweeps that row, and nothing he does there
// answers its touch; the way the fight wants him to go (to where he fires
// from) comes first, so that a dodge does not carry him off it.
#include <algorithm>
#include <cmath>

#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr int kHorizon = 30;   // passes looked ahead
constexpr int kFarther = 90;   // ... and, between ways clear that long, how long each stays clear after
constexpr int kBarred = 16;    // a walk meeting a shot this soon is barred
constexpr float kGraze = 4;    // a shot passing this near still counts

bool Shielded(const Sight& see, const Shot& s) {
    if (see.swinging || (s.shieldClass == 1 && !see.magicShield)) return false;
    const int d = see.facing;
    if (d < 1 || d > 4) return false;
    const float towards = -(s.vx * kDx[d] + s.vy * kDy[d]);
    const float across = kDx[d] == 0 ? std::fabs(s.x - see.x) : std::fabs(s.y - see.y);
    const float sideways = std::fabs(kDx[d] == 0 ? s.vx : s.vy);
    return towards > 0 && across < see.half - 8 && sideways < 0.5f;
}

// Standing at (x, y) in the field, no step leads on but back towards side `back`.
bool Pocket(const Pass& p, float x, float y, int back) {
    if (x < Game.FieldLeft || x > Game.FieldRight || y < Game.FieldTop || y > Game.FieldBottom) return false;
    for (int d = 1; d <= 4; ++d)
        if (d != back && p.ground.Open(x, y, d)) return false;
    return true;
}

// The first pass in which a shot meets him walking towards side d (0: he
// stands, his shield up unless `bare`), or horizon + 1; `pocket`: the walk
// ends in one; `touches`: a foe's touch counts too, going as it goes.
int FirstHit(const Pass& p, int d, bool bare = false, bool* pocket = nullptr, int horizon = kHorizon,
             bool touches = false) {
    const Sight& see = p.see;
    const float half = see.half - 2;
    float x = see.x, y = see.y;
    bool walking = d != 0;
    int first = horizon + 1;
    for (int t = 0; t <= horizon && t < first; ++t) {
        for (const Shot& s : see.shots)
            if ((d != 0 || bare || !Shielded(see, s)) && Touches(x, y, half, Ahead(s, static_cast<float>(t)), kGraze))
                first = t;
        if (touches)
            for (const Foe& f : see.foes)
                if ((f.painted || f.flashing) && !f.resting && f.bite > 0 && Touches(x, y, half, Ahead(f, static_cast<float>(t)), 0))
                    first = std::min(first, t);
        if (walking && p.ground.Open(x, y, d)) x += kDx[d] * kStep, y += kDy[d] * kStep;
        else walking = false;
    }
    if (pocket != nullptr) *pocket = d != 0 && !walking && Pocket(p, x, y, Opposite(d));
    return first;
}

// A walk towards side d for `passes` (a wall stops it) ends in the lane of
// a foe the blade does not hurt (a trap aside: its dash is reckoned with
// above) and that is wider than tall or taller than wide, or beyond it.
bool IntoLane(const Pass& p, int d, int passes) {
    const Sight& see = p.see;
    float x = see.x, y = see.y;
    for (int t = 0; t < passes && p.ground.Open(x, y, d); ++t) x += kDx[d] * kStep, y += kDy[d] * kStep;
    for (const Foe& f : see.foes) {
        if (!f.painted || f.red == Collide::Trap || f.Swordable() || f.halfW == f.halfH) continue;
        const bool wide = f.halfW > f.halfH;
        const float from = wide ? y - f.y : x - f.x, now = wide ? see.y - f.y : see.x - f.x;
        if (std::fabs(from) < (wide ? f.halfH : f.halfW) + see.half || from * now < 0) return true;
    }
    return false;
}

}  // namespace

int ShotDue(const Pass& p) { return p.see.shots.empty() ? kHorizon + 1 : FirstHit(p, 0, true); }

bool Dodge(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || see.shots.empty() || Bold(p)) return false;
    int hit[5], rank[5];
    for (int d = 0; d <= 4; ++d) {
        bool pocket = false;
        hit[d] = d == 0 || p.ground.Open(see.x, see.y, d) ? FirstHit(p, d, false, &pocket) : -1;
        // Out of a shot's way into a foe's touch is no way out.
        const int met = hit[d] < 0 ? -1 : FirstHit(p, d, false, nullptr, kHorizon, true);
        rank[d] = pocket ? std::min(met, kBarred) : met;
    }
    for (int d = 1; d <= 4; ++d)
        if (hit[d] >= 0 && hit[d] <= kBarred && hit[d] < hit[0]) p.unsafe |= 1u << d;
    if (hit[0] > kHorizon) return false;
    // Of the ways clear as far as he looks, the one that stays clear longest
    // after: a way down a shot's line, or a trap's lane, only keeps ahead of
    // it, into the corner where the line ends.
    for (int d = 1; d <= 4; ++d)
        if (rank[d] > kHorizon) rank[d] = FirstHit(p, d, false, nullptr, kFarther);
    int best = 0;
    bool lane = false;
    for (int d = 1; d <= 4; ++d) {
        if (rank[d] < rank[best] || (rank[d] == rank[best] && (best == 0 || !lane))) continue;
        const bool into = IntoLane(p, d, kHorizon);
        if (rank[d] > rank[best] || !into) best = d, lane = into;
    }
    if (best == 0) return false;
    if (const int t = p.toward; t != 0 && t != best && rank[t] >= rank[best] && !IntoLane(p, t, kHorizon)) best = t;
    p.hands.Move(best);
    p.by = "dodge";
    return true;
}

}  // namespace playthrough::pilot
