// The player's actions: every input that moves the hero, attacks or changes
// the selected item arrives here by name.
#pragma once

#include <string_view>

// "North", "South", "West", "East", "Primary", "Secondary", "Next", "Prev";
// any other text does nothing, and nothing is done while the input is locked.
void HandleAction(std::string_view Action);
