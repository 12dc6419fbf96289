// The princess ("Ilvae") in the last room, whose touch starts the ending: the
// hero placed beside her, her fanfare, both raising the relic, the map dimmed
// to black, the thank-you line, the ending music, the save, the title screen
// and the play time offered to the score board.
#pragma once

#include "sprites/SpawnValues.h"

void InitIlvae(Special& s, int slot, const SpawnArgs& a);  // "Ilvae"
void UpdateIlvae(int Index);
