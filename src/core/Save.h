// The save file "Data\Save.qls": the hero record, 128 bytes, as it is in memory.
#pragma once

#include <string_view>

#include "core/Records.h"

// The most the game can give, which a save may hold: the maximum health is six
// at the start and two more for each of the world's twelve heart containers;
// the relic has eight pieces. A save holding more is damaged, so the pickups
// never grant beyond these.
constexpr int kMostMaxHealth = 30;
constexpr int kRelicPieces = 8;

// The largest value a count of the hero's record (money, bombs, keys, deaths)
// or the pending money holds. A count is raised only through CountPlus, which
// stops here: one that wrapped round to a negative value would make the next
// start set the save aside as damaged.
constexpr int kMostCount = 32767;
int16 CountPlus(int16 Count, int Amount);

// Writes the hero record. Reason names the caller in the log only.
void SaveGame(std::string_view Reason);
// Reads the hero record at start-up, over the new-game values. A save that
// cannot be used is kept aside (see Save.cpp), a start-up line says so, and
// the game starts as new. A game that starts as new, with a damaged save or
// none, begins on the zones as built (BeginOnNewWorld).
void LoadGame();
// True when the last LoadGame set a damaged save or a played world aside,
// which the start-up page says.
bool StartedAnew();
