// The legs' kinds played: each says when its leg is done, and calls the
// behaviours in its order.
#pragma once

#include "playthrough/pilot/Pass.h"

namespace playthrough::pilot {

// True when the leg is done.
bool PlayLeg(Pass& p);

// The acts that move him about, one file each.
bool PlayReach(Pass& p);
bool PlayTake(Pass& p);
bool PlayBeat(Pass& p);
bool PlayPush(Pass& p);
bool PlayWalk(Pass& p);
bool PlayBurn(Pass& p);
bool PlayBomb(Pass& p);
bool PlayEarn(Pass& p);  // Earn, Mend and Stock
bool PlayMeet(Pass& p);

// Played in the zone the leg names: else the route no longer fits (the
// failure says so) and false.
bool InItsZone(Pass& p);
// No walk leads to the leg's goal: after a moment, the failure says so.
void NoWay(Pass& p);

// A fight where he stands: the reflexes, the bow, up to the foes, then what
// they left. True while there is something to fight or take. From afar: the
// chosen bow or wand at every foe it hurts, from well off, while it lasts.
bool Fight(Pass& p, bool afar = false);

}  // namespace playthrough::pilot
