// The pilot's behaviours, one file each. Each looks at the pass and, when it
// has something to do, holds the keys for it and says so (true); none knows
// of a level, a room or a kind of room. The legs call them in the order that
// keeps the hero alive first: Escape, Dodge, Strike, BackOff; then what the
// leg is for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "playthrough/pilot/Pass.h"

namespace playthrough::pilot {

// Swallowed: nothing but the sword gets him out.
bool Escape(Pass& p);
// A shot that will meet him: a step out of its line (or facing it, when the
// shield stops it).
bool Dodge(Pass& p);
// A step of a walk, or one held back (`held`) while a shot crosses his way;
// after a long while of them, with health to spare, he goes through (Bold)
// as soon as one has passed.
void ShotsOnTheWay(Pass& p, bool held);
// Going through the shots that kept crossing his way: no dodging them, till
// the first one hits him.
bool Bold(const Pass& p);
// The passes until a shot meets him where he stands with the blade out
// (his shield down), when one will in the next half second.
int ShotDue(const Pass& p);
// A foe the thrust will meet: turned to it, the sword (not when a shot
// would meet him before the blade is back, nor when the turning step would
// walk him into a foe's touch); at full health the blade's beam at one in
// line farther off (passing by, only at one whose touch costs half his
// health). Where a foe's paint holds, the blade's line must cross it.
bool Strike(Pass& p);
// A blow towards `side` from (x, y) would meet two foes at once: the thrust
// both, or at full health the thrust one and its beam another in line.
bool BlowMeetsTwo(const Pass& p, float x, float y, int side);
// A foe about to touch him that the sword does not meet (beside him, on the
// slant, or one the blade does not hurt): a step away from it, towards a spot
// out of every foe's reach (where it goes, and where it has walked to and fro
// lately), round the foes where no step straight back reaches one. Just hurt,
// he keeps a wide berth for a moment and comes again; passing by, a foe whose
// touch costs half his health is kept well off.
bool BackOff(Pass& p);
// How far the foes stay outside the berth BackOff keeps, were he standing at
// (x, y), over the next passes (below 0: too near).
float Clearance(const Pass& p, float x, float y);
// The foes kept this far off on a walk (the walk's body is 2 pixels smaller):
// beyond BackOff's berth, which would turn him back, by a step's half.
inline constexpr float kKeepOff = 8;
// A place to fire from leaves this much outside BackOff's berth.
inline constexpr float kFiringRoom = 8;
// With the bow or the wand chosen: a mark in line fired at, where only a shot
// hurts it (or, when `any`, any foe in line).
bool Shoot(Pass& p, bool any);
// Foes going round a hub faster than he walks: met with the sword from just
// outside their oval as one is about to cross; true while there are any.
bool Waylay(Pass& p);
// The bow (with money for arrows) or the wand chosen.
bool Armed(const Sight& see);
// Standing at (x, y), the side on which a shot meets the foe where Shoot
// fires at it (led by where it will be), 0 none.
int ShotSide(const Sight& see, float x, float y, const Foe& f, bool any);
// Standing at (x, y), a shot towards `side` meets what a shot must meet on f
// (led by where it will be), his way to it clear of walls.
bool ShotMeets(const Sight& see, float x, float y, const Foe& f, int side);
// With the bow or the wand chosen: into line with a mark only a shot hurts
// (an armoured body's open part, shown now or before), a few cells off it.
bool Aim(Pass& p);
// The first step towards such a place for a mark behind a part that opens
// (0: none, or there): the way Dodge takes among ways equally clear.
int AimWay(Pass& p);
// Nothing to fight now in a room: where no foe shows that the blade hurts,
// into a doorway beyond the reach of the foes' shots; else to a place in the
// field off the lines of the foes that fire down their way, out of the foes'
// reach (true while there or on the way).
bool Shelter(Pass& p);
// With the bow (and money for arrows) or the wand chosen: to a place in
// line with a foe a shot hurts, well off it, for Shoot to fire from.
bool Afar(Pass& p);
// With the bombs chosen, a foe the blade passes through: a bomb laid in its
// way, then out of the blast.
bool BombFoe(Pass& p);
// Near a shooter that stays put, with nothing else to do: a few steps
// farther off it.
bool Shun(Pass& p);
// (x, y) lies so near a shooter that stays put that its shots come too fast
// to step out of their way.
bool NearShooter(const Sight& see, float x, float y);
// (x, y) lies in the line ahead of a foe that fires shots his shield does
// not stop ahead of it as it goes (or, standing, the way it faces), near
// enough that its next one would meet him before he could step aside.
bool InLane(const Sight& see, float x, float y);
// Standing in such a line: a step across and out of it (never down it
// towards the foe).
bool LeaveLane(Pass& p);
// Up to where the thrust meets the nearest foe he can get at.
bool Approach(Pass& p);
// ... meets `only`, the walk going round the foes (never through one).
bool Approach(Pass& p, const Foe& only);
// Onto what lies about that `wanted` picks, the nearest first.
bool PickUp(Pass& p, const std::function<bool(const Thing&)>& wanted);
// What the foes left worth his while (hearts only when he is hurt), no
// farther than `within` pixels away.
bool Collect(Pass& p, float within);
// The walk to a target, round the foes where there is a way: the step, or
// kHere, or kNowhere.
// `pushed`: the block he goes to push towards `side`, whose other sides he keeps off.
int Go(Pass& p, const Target& target, const Special* pushed = nullptr, int side = 0);
// Leaning on the block on the far side from `side` until it slides.
bool PushBlock(Pass& p, int side);
// A block that may be pushed, at rest or sliding.
bool IsBlock(const Special& s);
// Blocks at rest kept wide of the middle of their sides, where a lean of a
// moment would push one (off a switch, out of its line, into the way).
void KeepOffBlocks(Keep& keep, const Special* pushed = nullptr, int side = 0);
// Standing still, he does not lean on a block's side, but to push it the way `pushing` (0: none).
bool StepOffBlock(Pass& p, int pushing);
// The walk's way, which goes on only through the foes (first step `d`),
// meets a foe's body: one the blade hurts is met with the sword from where a
// walk round the foes reaches; else no step that brings his leading edge
// (which feels what he faces, standing too) onto a foe, and turned from one
// it meets, he waits for it to move off, a while at most. True when it took
// the pass.
bool WayBarred(Pass& p, int d, const std::vector<Point>& way);
// Through the way out that leads to the zone named; false when none does.
bool Leave(Pass& p, std::string_view zone);
// The zone beyond side `side` (1 north .. 4 west), by its name; "" none.
std::string Beyond(int side);
// Held in the doorway he came into the room by, by a foe that stands in his
// way in: after a while, back out by it (the leg brings him in again).
bool Unbar(Pass& p);
// The side of the room whose doorway he stands in, 0 none.
int DoorSide(const Sight& see);
// The shop's offer taken from the counter.
bool Buy(Pass& p, int offer);
// The item chosen: the panel opened, stepped through and closed; true once
// it is chosen and the panel is up again.
bool Choose(Pass& p, int item);
// Where no walk leads on: the raft, from the end of a dock whose ride lands
// him where he cannot walk now.
bool Ride(Pass& p);
// His own bomb laid: away from it until it has gone off.
bool KeepOffBomb(Pass& p);
// In a room, off the doorway he stands in and into the field.
bool StepIn(Pass& p);
// A tree that burns, set alight with the candle from in line with it.
bool Light(Pass& p);

// A rock that hides a way, still standing (set off or not).
bool IsRock(const Special& s);
// With the bombs chosen: a bomb laid where its smoke reaches the rock that
// hides a way.
bool BombRock(Pass& p);
// A bomb of his about to go off, or a rock's blast under way: out of their
// reach; true while there is one.
bool ClearOfBlast(Pass& p);

// Escape, Dodge, Unbar, Strike and BackOff in that order: true when one acted.
bool Defend(Pass& p);

}  // namespace playthrough::pilot
