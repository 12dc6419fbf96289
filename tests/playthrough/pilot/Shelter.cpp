// Nothing in the room that he can fight now. With only foes the blade does
// not hurt (and shots from what stands in the walls): into a doorway, his
// body wholly past the field's edge, where the foes' shots are gone before
// they reach him; from there he comes out when there is something to do.
// While a foe the blade hurts shows, he waits in the field instead, where
// the sword swings, off the row and column of every foe that fires down its
// way, out of the foes' reach and well away from the shooters in the walls:
// in a doorway a foe that charges down the line he stands in stays pressed
// against the field's edge before him, firing, for as long as he is there.
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kShotsBeyond = 20;  // how far past the field's edge a foe's shot still flies
constexpr float kClearOfShots = 2;
constexpr float kInside = 4;        // a step inside the field's edge, where the sword swings
// Waiting, a shooter in the walls is kept this far off (centre to where its
// shots begin) where the room has such a place: nearer, its shots drive him
// into the field's corners.
constexpr float kFromShooters = 200;

bool Fightable(const Pass& p) {
    for (const Foe& f : p.see.foes)
        if ((f.painted || f.flashing) && f.Swordable() && !p.Spared(f)) return true;
    return false;
}

// (x, y) is a place to wait in the field for the next blow, the shooters
// kept well off (`wide`) or only as far as their shots leave time to step
// aside.
bool Waiting(const Pass& p, float x, float y, bool wide) {
    const Sight& see = p.see;
    const float edge = see.half + kInside;
    if (x < Game.FieldLeft + edge || x > Game.FieldRight - edge || y < Game.FieldTop + edge ||
        y > Game.FieldBottom - edge)
        return false;
    for (const Foe& f : see.foes)
        if (f.firesAhead && (f.painted || f.flashing) &&
            (std::fabs(x - f.x) < f.halfW + see.half || std::fabs(y - f.y) < f.halfH + see.half))
            return false;
    // Against a block's side, a wait of a moment would push it.
    for (int i = 1; i <= kSlots; ++i) {
        const Special& b = Specials(i);
        if (IsBlock(b) && std::fabs(x - b.XPos) < see.half + b.HalfWidth + kBlockBerth &&
            std::fabs(y - b.YPos) < see.half + b.HalfHeight + kBlockBerth)
            return false;
    }
    if (NearShooter(see, x, y)) return false;
    if (wide)
        for (const Box& s : see.shooters)
            if (Length(x - s.x, y - s.y) < kFromShooters) return false;
    return Clearance(p, x, y) > kKeepOff;
}

}  // namespace

bool Shelter(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.room) return false;
    const bool fightable = Fightable(p);
    const float edge = kShotsBeyond + see.half + kClearOfShots;
    bool wide = true;
    Target target;
    target.at = [&](float x, float y) {
        if (fightable) return Waiting(p, x, y, wide);
        return x < Game.FieldLeft - edge || x > Game.FieldRight + edge || y < Game.FieldTop - edge ||
               y > Game.FieldBottom + edge;
    };
    if (fightable) {
        // The walk of any goal: round the foes, the traps' lines and the blocks' sides.
        p.by = "wait";
        int d = Go(p, target);
        if (d == kNowhere && !see.shooters.empty()) {
            wide = false;
            d = Go(p, target);
        }
        return d != kNowhere;
    }
    Keep keep;
    for (const Foe& f : see.foes) keep.push_back(f);
    const int d = p.ground.Walk(see, target, keep);
    if (d == kNowhere) return false;
    if (d > 0 && !p.Move(d)) return false;
    p.by = "shelter";
    return true;
}

}  // namespace playthrough::pilot
