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
