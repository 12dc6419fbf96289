// The small drops of the Sprites table: heart, money, clock, bombs, fairy.
// Each draws itself and paints its pickup box (red 50, blue = its slot);
// CollectPickup applies it. Index is the drop's Sprites slot.
#pragma once

void UpdateHeart(float Index);     // "Heart"
void UpdateZirel(float Index);     // "Zirel", "5Zire"
void UpdateClock(float Index);     // "Clock"
void UpdateBombDrop(float Index);  // "P-Bmb", "P-Bm4"
void UpdateFairy(float Index);     // "Fairy"
// The clock's effect: every hostile sprite is stunned for good.
void FreezeSprites();
