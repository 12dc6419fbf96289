// The upgrade pickups: lying in a zone, touched, held up over the hero's head
// for 200 frames, then granted for good, struck from the zone and saved.
// Index is the pickup's Specials slot.
#pragma once

void TakeBow(int Index);
void TakeSilverArrow(int Index);
void TakeBook(int Index);
void TakeBoomerang(int Index);
void TakeCandle(int Index);
void TakeFlute(int Index);
void TakeHeartContainer(int Index);
void TakeLadder(int Index);
void TakeRaft(int Index);
void TakeRing(int Index);
void TakeWand(int Index);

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
