// The end of a sprite whose health is gone.
#pragma once

#include <string_view>

// The kill of the sprite in Sprites slot Index, run by the sprite pass before
// the sprite's own turn: its sounds, the loot roll (ordinary kills only), the
// lasting removal of a boss from its zone, the bookkeeping of multi-part
// enemies, the hero let go, the death puff and the freed slot. A Zuvorn head
// whose body lives and a sprite with body segments left stay alive.
void KillSprite(int Index);

// The slot of the sprite that owns a head, small Veskadar or satellite, or 0
// when its ControlLoc names no live sprite of the owning kind (the owner died
// and the slot is free or holds something else).
int OwnerSlot(int Index);
