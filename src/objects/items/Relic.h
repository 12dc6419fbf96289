// The relic: a piece lying in a dungeon room with its ceremony ("P-Hal"),
// the relic raised over a head ("L-Hal") and the final boss's relic ("Halp ").
#pragma once

// Specials slot of a "P-Hal" or "L-Hal".
void TakeHalvorin(int Index);
// Specials slot of a "Halp ".
void UpdateBossHalvorin(int Index);
