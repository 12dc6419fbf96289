// Pictures for people to look at: a contact sheet of every image, and mock
// screens composed from the tiles the way the game draws them.
#pragma once

#include <string>

namespace content {

int ContactSheet(const std::string& gameDir, const std::string& outPng);
// Writes mock_overworld.png, mock_dungeon.png (and a few variants) and
// dungeon_palettes.png, the play field in every dungeon palette, into outDir.
int MockScreens(const std::string& gameDir, const std::string& outDir);

}  // namespace content
