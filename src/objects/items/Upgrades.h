// The upgrade pickups: lying in a zone, touched, held up over the hero's head
// for 200 frames, then granted for good, struck from the zone and saved.
// Index is the pickup's Specials slot.
#pragma once

void TakeBow(float Index);
void TakeSilverArrow(float Index);
void TakeBook(float Index);
void TakeBoomerang(float Index);
void TakeCandle(float Index);
void TakeFlute(float Index);
void TakeHeartContainer(float Index);
void TakeLadder(float Index);
void TakeRaft(float Index);
void TakeRing(float Index);
void TakeWand(float Index);

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

void InitCandlePickup(Special& s, int slot, const SpawnArgs& a);       // "P-BCa", "P-RCa"
void InitRingPickup(Special& s, int slot, const SpawnArgs& a);         // "P-BRi", "P-RRi"
void InitBookPickup(Special& s, int slot, const SpawnArgs& a);         // "P-Boo"
void InitBoomerangPickup(Special& s, int slot, const SpawnArgs& a);    // "P-Bom", "P-BBo"
void InitBowPickup(Special& s, int slot, const SpawnArgs& a);          // "P-Bow"
void InitHeartContainer(Special& s, int slot, const SpawnArgs& a);     // "P-Hea", "HHear"
void InitLadderPickup(Special& s, int slot, const SpawnArgs& a);       // "P-Lad"
void InitSilverArrowPickup(Special& s, int slot, const SpawnArgs& a);  // "P-SAr"
void InitWandPickup(Special& s, int slot, const SpawnArgs& a);         // "P-Mwa"
void InitRaftPickup(Special& s, int slot, const SpawnArgs& a);         // "P-Raf"
void InitFlutePickup(Special& s, int slot, const SpawnArgs& a);        // "P-Flu"
