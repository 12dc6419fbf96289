// What killed enemies drop, and taking a drop.
#pragma once

#include <string_view>

void BuildLootTable();
// Rolls the loot table for the killed sprite in Sprites slot Index (still
// active) on the row Game.LootRow; the caller advances the row.
void DropLoot(int Index);
// The kill handling's part in the loot: a kill of a sprite that is not a boss
// moves Game.LootRow on (1 to 10, then 1 again) and rolls DropLoot for the
// sprite in Sprites slot Index, still active. The kills of bosses and their
// parts (by their kind's Death) neither move nor roll.
void RollKillLoot(int Index);
// Grants and removes the drop in Sprites slot Index (touched by the hero or
// reached by a boomerang).
void CollectPickup(int Index);
