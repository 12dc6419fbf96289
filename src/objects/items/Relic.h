// The relic: a piece lying in a dungeon room with its ceremony ("P-Hal"),
// the relic raised over a head ("L-Hal") and the final boss's relic ("Halp ").
#pragma once

// Specials slot of a "P-Hal" or "L-Hal".
void TakeHalvorin(int Index);
// Specials slot of a "Halp ".
void UpdateBossHalvorin(int Index);

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitRelicCompanion(Sprite& s, int slot, const SpawnArgs& a);  // "Halph"
void InitRelic(Special& s, int slot, const SpawnArgs& a);          // "Halp": spawns its "Halph"
void InitRelicPiece(Special& s, int slot, const SpawnArgs& a);     // "P-Hal", "L-Hal": Master kept
