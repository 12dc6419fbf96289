// The hero: everything the engine and the other objects call on him. His body
// and probes (Body.h), his reaction to what lies ahead (below), the hurt and
// death (Hurt.h), the sword (Sword.h, Shield.h), his picture (Image.h) and the
// item hold-up (HoldUp.h).
#pragma once

#include "objects/player/Body.h"
#include "objects/player/HoldUp.h"
#include "objects/player/Hurt.h"
#include "objects/player/Image.h"
#include "objects/player/Shield.h"
#include "objects/player/Sword.h"

// Once a pass: applies pending damage, then samples the two probe points ahead
// of the hero and runs the first branch of the contact chain whose colour test
// holds: exits, walls and locked doors, statues, drops, items, blasts, the
// raft, shop offers, water, the princess and enemies.
void HandlePlayerContact();

// Only the wall branch of the chain, for a wall that a sprite has just painted
// across the hero's path (a waking statue knight): a step into it is taken
// back. Nothing else is run, so that the full chain later in the pass cannot
// take an exit, a pickup, an offer or a statue a second time.
void KeepHeroOutOfWalls();
