// The short memory of zones left with no enemy in them, and the two room tests.
#pragma once

#include <string>

float IsZoneCleared();          // 1 when ZoneName is listed; logs each matching entry
float IsZoneOnClearedList();    // the same, silently
void AddClearedZone();          // ZoneName into the next entry of the ring
void ResetClearedZones();       // every entry blank; the cursor stays
// The bare name of a zone path ("World\Start32.qlz" gives "Start32"); the
// caller's variable is left holding it too.
std::string ZoneBaseName(std::string& Path);
float IsRoomCleared();          // 1 when no active hostile sprite is left (never in a type 3 zone)
float IsPlayerInPlayfield();    // 1 when the hero's whole body lies inside the play field
