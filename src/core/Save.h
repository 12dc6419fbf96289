// The save file "Data\Save.qls": the hero record, 128 bytes, as it is in memory.
#pragma once

#include <string_view>

// Writes the hero record. Reason names the caller in the log only.
void SaveGame(std::string_view Reason);
// Reads the hero record at start-up, over the new-game values.
void LoadGame();
