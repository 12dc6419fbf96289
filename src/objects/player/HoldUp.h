// The pose in which the hero holds up a new item.
#pragma once

inline constexpr int kHoldUpEnd = 0;
inline constexpr int kHoldUpOrdinary = 1;
inline constexpr int kHoldUpRelic = 2;

// Mode kHoldUpOrdinary the ordinary hold-up of Specials slot Index,
// kHoldUpRelic the relic's; any other value ends a hold-up (Index is then not
// read).
void HoldUpItem(int Index, int Mode);
