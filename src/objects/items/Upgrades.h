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
