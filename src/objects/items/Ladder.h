// The ladder laid over one tile of dungeon water, and the raft dock.
#pragma once

// Specials slot of the "Ladde".
void UpdateLadder(float Index);
// Specials slot of an "RTrig".
void UpdateRaftTrigger(float Index);
