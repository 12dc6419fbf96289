// The pose in which the hero holds up a new item.
#pragma once

// Mode 1 the ordinary hold-up of Specials slot Index, 2 the relic's, any
// other value ends a hold-up (Index is then not read).
void HoldUpItem(float Index, float Mode);
