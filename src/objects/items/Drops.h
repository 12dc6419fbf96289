// The small drops of the Sprites table: heart, money, clock, bombs, fairy.
// Each draws itself and paints its pickup box (red 50, blue = its slot);
// CollectPickup applies it. Index is the drop's Sprites slot.
#pragma once

void UpdateHeart(int Index);     // "Heart"
void UpdateZirel(int Index);     // "Zirel", "5Zire"
void UpdateClock(int Index);     // "Clock"
void UpdateBombDrop(int Index);  // "P-Bmb", "P-Bm4"
void UpdateFairy(int Index);     // "Fairy"
// The clock's effect: every hostile sprite is stunned for good.
void FreezeSprites();

// ---- start values, for SpawnSprite
#include "sprites/Kinds.h"
#include "sprites/SpawnValues.h"

void InitHeart(Sprite& s, int slot, const SpawnArgs& a);     // "Heart"
void InitZirel(Sprite& s, int slot, const SpawnArgs& a);     // "Zirel", "5Zire"
void InitClock(Sprite& s, int slot, const SpawnArgs& a);     // "Clock"
void InitBombDrop(Sprite& s, int slot, const SpawnArgs& a);  // "P-Bmb", "P-Bm4"

// What each drop gives when it is taken; the fairy does not hurt by touch.
inline constexpr KindTraits kHeartKind{.gift = Gift::Heart};
inline constexpr KindTraits kFiveZirelKind{.gift = Gift::FiveZirels};
inline constexpr KindTraits kZirelKind{.gift = Gift::Zirel, .variantCodes = Whole("5Zire"), .variant = &kFiveZirelKind};
inline constexpr KindTraits kClockKind{.gift = Gift::Clock};
inline constexpr KindTraits kFourBombsKind{.gift = Gift::FourBombs};
inline constexpr KindTraits kBombDropKind{.gift = Gift::Bomb, .variantCodes = Whole("P-Bm4"), .variant = &kFourBombsKind};
inline constexpr KindTraits kFairyKind{.touch = Touch::Harmless, .gift = Gift::Fairy};
