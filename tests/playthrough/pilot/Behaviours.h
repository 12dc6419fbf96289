// The pilot's behaviours, one file each. Each looks at the pass and, when it
// has something to do, holds the keys for it and says so (true); none knows
// of a level, a room or a kind of room. The legs call them in the order that
// keeps the hero alive first: Escape, Dodge, Strike, BackOff; then what the
// leg is for.
#pragma once

#include <functional>
#include <string_view>

#include "playthrough/pilot/Pass.h"

namespace playthrough::pilot {

// Swallowed: nothing but the sword gets him out.
bool Escape(Pass& p);
// A shot that will meet him: a step out of its line (or facing it, when the
// shield stops it).
bool Dodge(Pass& p);
// A foe the thrust will meet: turned to it, the sword; at full health the
// blade's beam at one in line farther off (passing by, only at one whose
// touch costs half his health).
bool Strike(Pass& p);
// A foe about to touch him that the sword does not meet (beside him, on the
// slant, or one the blade does not hurt): a step away from it. Just hurt, he
// keeps a wide berth for a moment and comes again; passing by, a foe whose
// touch costs half his health is kept well off.
bool BackOff(Pass& p);
// How far the foes stay outside the berth BackOff keeps, were he standing at
// (x, y), over the next passes (below 0: too near).
float Clearance(const Pass& p, float x, float y);
// With the bow or the wand chosen: a mark in line fired at, where only a shot
// hurts it (or, when `any`, any foe in line).
bool Shoot(Pass& p, bool any);
// With the chosen item (the wand): into line with a foe from afar, and fired.
bool Afar(Pass& p);
// Up to where the thrust meets the nearest foe he can get at.
bool Approach(Pass& p);
// Onto what lies about that `wanted` picks, the nearest first.
bool PickUp(Pass& p, const std::function<bool(const Thing&)>& wanted);
// What the foes left worth his while (hearts only when he is hurt), no
// farther than `within` pixels away.
bool Collect(Pass& p, float within);
// The walk to a target, round the foes where there is a way: the step, or
// kHere, or kNowhere.
int Go(Pass& p, const Target& target);
// Leaning on the block on the far side from `side` until it slides.
bool PushBlock(Pass& p, int side);
// Through the way out that leads to the zone named; false when none does.
bool Leave(Pass& p, std::string_view zone);
// The shop's offer taken from the counter.
bool Buy(Pass& p, int offer);
// The item chosen: the panel opened, stepped through and closed; true once
// it is chosen and the panel is up again.
bool Choose(Pass& p, int item);
// In a room, off the doorway he stands in and into the field.
bool StepIn(Pass& p);
// A tree that burns, set alight with the candle from in line with it.
bool Light(Pass& p);

// Escape, Dodge, Strike and BackOff in that order: true when one acted.
bool Defend(Pass& p);

}  // namespace playthrough::pilot
