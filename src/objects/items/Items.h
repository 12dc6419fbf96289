// Items and pickups: every item that can be found, bought or used, and the
// item weapons. One header per item kind; this one gathers them and holds the
// few helpers that the item kinds share.
#pragma once

#include <functional>
#include <string_view>

#include "objects/items/Bomb.h"
#include "objects/items/Boomerang.h"
#include "objects/items/Bow.h"
#include "objects/items/Candle.h"
#include "objects/items/Drops.h"
#include "objects/items/Flute.h"
#include "objects/items/Food.h"
#include "objects/items/Keys.h"
#include "objects/items/Ladder.h"
#include "objects/items/Relic.h"
#include "objects/items/ShopGrant.h"
#include "objects/items/Sword.h"
#include "objects/items/Upgrades.h"
#include "platform.h"

// Puts Image onto the sprite layer, scaled into the box (corners inclusive).
void PutItemImage(Handle Image, float X1, float Y1, float X2, float Y2);

// Makes the collision image the destination (it stays so) and fills the box.
void PaintItemBox(float X1, float Y1, float X2, float Y2, Colour Fill);

// The pickup in Specials slot Index lies on the cell it came from: remember
// that cell before the hold-up carries the pickup above the hero's head.
void RememberPickupCell(int Index);

// Strikes the spawn id Code of the pickup that was in Specials slot Index from
// the zone for good: the cell the pickup lay on is cleared, so with two
// pickups of one id the one taken goes. When that cell does not hold the id,
// the first cell holding it goes instead (DeleteSprite). Saves, then writes
// the zone file, as DeleteSprite does: the caller grants the item first. The
// caller reads the id (the pickup's Master) before it frees the slot.
void StrikeSpawnId(int Index, int Code);

// The hold-up of the item in Specials slot Index once the hero has touched
// it (Stage 1): it is held up once, and when the hold-up ends (Stage 2) Grant
// gives it, the item leaves the world for good and the game is saved with
// Reason. True when the item is gone; the caller then draws nothing.
bool HoldUpAndTake(int Index, const std::function<void()>& Grant, std::string_view Reason);

// Zone change: what an item left under way in the zone being left must not
// keep locked (a ladder laid there, the attack pose of a bomb still in its
// first fuse frames or of a wand swing, the potion's item block). Called by
// the zone set-up after the zone's objects are gone.
void ReleaseItemLocks();

// ---- start values, for SpawnSprite
#include "sprites/SpawnValues.h"

// A placed item: hero-sized, remembering its spawn-matrix id (Value, kept in
// Master) so that taking it removes it from the world for good.
void PlacedItem(Special& s, const SpawnArgs& a);
