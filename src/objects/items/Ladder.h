// The ladder laid over one tile of dungeon water, and the raft dock.
#pragma once

#include "sprites/Kinds.h"

inline constexpr KindTraits kRaftDockKind{.raftDock = true};

// Specials slot of the "Ladde".
void UpdateLadder(int Index);
// Specials slot of an "RTrig".
void UpdateRaftTrigger(int Index);

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitLadder(Special& s, int slot, const SpawnArgs& a);       // "Ladde"
void InitRaftTrigger(Special& s, int slot, const SpawnArgs& a);  // "RTrig"

// The laid ladder stays while the hero's centre is at (x, y): he has not
// strayed from it, and no other can be laid.
bool LadderStays(const Special& ladder, float x, float y);
