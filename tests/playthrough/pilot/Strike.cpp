// A foe the thrust will meet in the next few passes: turned to it (a turn is
// a step that way), the sword. At full health the blade's beam flies on along
// his centre line, so a foe in line farther off is worth a swing too.
#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"

namespace playthrough::pilot {
namespace {

constexpr float kBeamReach = 600;
constexpr float kBeamHalf = 12;  // half the beam's width
constexpr int kBeamStep = 10;     // the beam's flight a pass
constexpr int kSwing = 12;        // passes the blade is out, when he cannot step aside
constexpr float kApart = 8;  // a second foe this far off the blade could still walk into it
constexpr float kBite = 2;   // passes a foe is looked ahead for a touch after the turning step ...
constexpr float kBiteMargin = 2;  // ... its box read this much short (the painted box is read coarsely)
constexpr int kBeamSlot = 2;     // the weapon slot of the blade's beam

// The first wall on his centre line towards `side` lies farther than `far`.
bool LineClear(const Sight& see, int side, float far) {
    for (float along = see.half; along < far; along += 4)
        if (see.RedAt(see.x + kDx[side] * along, see.y + kDy[side] * along) == Collide::Wall) return false;
    return true;
}

// The side on which the thrust meets a foe, 0 none. A turn is a step that
// way where the ground lets him, so the thrust is tested from where he will
// swing (tested from where he stands, a foe just too near would have him
// turn to it and back off from it for ever).
int ThrustSide(const Pass& p) {
    const Sight& see = p.see;
    for (const Foe& f : see.foes) {
        // One that paints nothing (away, or out of reach in a wall) is not there to hit.
        if (!f.Swordable() || !(f.painted || f.flashing) || p.Spared(f)) continue;
        for (int side = 1; side <= 4; ++side) {
            if (f.shield == Opposite(side)) continue;  // the blade would meet its shield
            const bool steps = see.facing != side && p.ground.Open(see.x, see.y, side);
            const float x = see.x + (steps ? kDx[side] * kStep : 0), y = see.y + (steps ? kDy[side] * kStep : 0);
            if (ThrustMissesPaint(see, x, y, side, f)) continue;
            if (ThrustMeets(x, y, side, Ahead(f, kThrustLead), 2) || ThrustMeets(x, y, side, f, 2)) return side;
        }
    }
    return 0;
}

// A foe whose paint holds, and whose paint on his centre line is too short
// for the beam, which reads one point a step, to be sure to meet.
bool BeamMissesPaint(const Sight& see, int side, const Foe& f, float along) {
    if (!PaintHolds(f)) return false;
    const float depth = kDx[side] == 0 ? f.halfH : f.halfW;
    return PaintRun(see, see.x, see.y, side, f, std::max(ThrustFar(side), along - depth), along + depth) < kBeamStep;
}

// The side on which a foe the beam hurts stands in line, its way clear.
int BeamSide(const Pass& p) {
    const Sight& see = p.see;
    for (const Foe& f : see.foes) {
        if ((f.red != Collide::Enemy && f.red != Collide::Armoured) || !f.painted) continue;
        if (!p.engaged && !f.Dangerous(see.health)) continue;
        if (f.name.ends_with("Yove") || p.Spared(f)) continue;
        for (int side = 1; side <= 4; ++side) {
            if (f.shield == Opposite(side)) continue;
            const float across = kDx[side] == 0 ? see.x - f.x : see.y - f.y;
            const float along = kDx[side] != 0 ? (f.x - see.x) * kDx[side] : (f.y - see.y) * kDy[side];
            if (std::fabs(across) > (kDx[side] == 0 ? f.halfW : f.halfH) - 4 || along <= 0 || along > kBeamReach) continue;
            if (BeamMissesPaint(see, side, f, along)) continue;
            if (LineClear(see, side, along)) return side;
        }
    }
    return 0;
}

// The foe lies on his centre line towards `side`, where the beam of a swing
// at full health flies.
bool InBeamLine(float x, float y, int side, const Foe& f) {
    const float across = kDx[side] == 0 ? x - f.x : y - f.y;
    const float along = kDx[side] != 0 ? (f.x - x) * kDx[side] : (f.y - y) * kDy[side];
    return std::fabs(across) < (kDx[side] == 0 ? f.halfW : f.halfH) + kBeamHalf && along > 0;
}

// A spared foe that the beam of a swing at full health would meet.
bool SparedInLine(const Pass& p, int side) {
    for (const Foe& f : p.see.foes)
        if (p.Spared(f) && InBeamLine(p.see.x, p.see.y, side, f)) return true;
    return false;
}

// The turning step towards `side` brings him into the touch of a foe he is
// clear of: the bite comes before the blade. (Taken as a full step wherever
// he stands: the ground's grid need not hold his pixel.)
bool TurnBites(const Pass& p, int side) {
    const Sight& see = p.see;
    const float x = see.x + kDx[side] * kStep, y = see.y + kDy[side] * kStep;
    for (const Foe& f : see.foes) {
        if (!f.painted && !f.flashing) continue;
        for (float t = 0; t <= kBite; ++t) {
            const Box b = Ahead(f, t);
            if (Touches(x, y, see.half, b, kBiteMargin) && !Touches(see.x, see.y, see.half, b, kBiteMargin)) return true;
        }
    }
    return false;
}

// A foe off the blow's line flashes from a hit: it may be dying of it (the
// game shows a fatal hit for a pass before the foe is gone).
bool OtherFlashing(const Pass& p, int side) {
    for (const Foe& f : p.see.foes)
        if (f.flashing && f.Swordable() && !InBeamLine(p.see.x, p.see.y, side, f)) return true;
    return false;
}

// A blow that would meet two foes at once (the blade's, or the blade's and
// its beam's), or one struck while his beam is still flying: it may yet meet
// the other, across the room; or while the other may be dying of a hit.
bool TakesBoth(const Pass& p, int side) {
    return BlowMeetsTwo(p, p.see.x, p.see.y, side) || Weapons(kBeamSlot).Active != 0 || OtherFlashing(p, side);
}

}  // namespace

bool BlowMeetsTwo(const Pass& p, float x, float y, int side) {
    // Two foes or more that the thrust would meet while the blade is out,
    // where they go now ...
    int thrust = 0;
    for (const Foe& f : p.see.foes) {
        if (!f.Swordable() || !(f.painted || f.flashing)) continue;
        for (float t = 0; t <= kSwing; t += kThrustLead)
            if (ThrustMeets(x, y, side, Ahead(f, t), -kApart)) {
                ++thrust;
                break;
            }
    }
    if (thrust >= 2) return true;
    // ... or, at full health, in the beam's line: the thrust takes the near
    // one and the beam flies on to the other.
    if (p.see.health < static_cast<float>(p.see.maxHealth)) return false;
    int beam = 0;
    for (const Foe& f : p.see.foes) beam += f.Swordable() && (f.painted || f.flashing) && InBeamLine(x, y, side, f);
    return beam >= 2;
}

bool Strike(Pass& p) {
    if (Player.SwordDamage <= 0 || !p.see.inPlay || !p.see.inField) return false;
    int side = ThrustSide(p);
    // While the fight spares the last foes, no swing for a beam while his last
    // still flies: the next would leave as that one meets its foe and fly on
    // past it to one behind.
    const bool beamOut = p.spared && Weapons(kBeamSlot).Active != 0;
    if (side == 0 && p.see.health >= static_cast<float>(p.see.maxHealth) && !beamOut) side = BeamSide(p);
    if (side == 0) return false;
    if (p.see.health >= static_cast<float>(p.see.maxHealth) && SparedInLine(p, side)) return false;
    p.by = "strike";
    if (p.see.swinging) return true;  // the blade is out: nothing else until it is back
    if (p.see.facing != side) {
        // Not turned for a blow he would then hold back: the step back out of
        // the line would bring him round again, for ever.
        const float tx = p.see.x + kDx[side] * kStep, ty = p.see.y + kDy[side] * kStep;
        if (p.oneAtATime && BlowMeetsTwo(p, tx, ty, side)) return false;
        if (TurnBites(p, side) || !p.Move(side)) return false;  // the turn would walk into a touch or a shot
    } else if (ShotDue(p) <= kSwing || (p.oneAtATime && TakesBoth(p, side))) {
        return false;  // the shield is down while the blade is out; or it would meet two at once
    } else {
        p.hands.Hold(kSwordKey);
    }
    p.fighting = true;
    return true;
}

}  // namespace playthrough::pilot
