// The short memory of zones left with no enemy in them, and the two room tests.
#pragma once

float IsZoneCleared();          // 1 when ZoneName is listed; logs each matching entry
float IsZoneOnClearedList();    // the same, silently
void AddClearedZone();          // ZoneName into the next entry of the ring
void ResetClearedZones();       // every entry blank; the cursor stays
// ZoneBaseName, which gives the bare name under which zones are listed, lives
// with the zone files in world/Maps.h.
float IsRoomCleared();          // 1 when no active hostile sprite is left (never in a type 3 zone)
float IsPlayerInPlayfield();    // 1 when the hero's whole body lies inside the play field
