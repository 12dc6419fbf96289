// Pictures for people to look at: a contact sheet of every image, and mock
// screens composed from the tiles the way the game draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

int ContactSheet(const std::string& gameDir, const std::string& outPng);
// Writes mock_overworld.png, mock_dungeon.png (and a few variants) and
// dungeon_palettes.png, the play field in every dungeon palette, into outDir.
int MockScreens(const std::string& gameDir, const std::string& outDir);

// The share of a picture's opaque pixels within a glance's difference
// (kGlance, lab.h) of any of a floor's colours.
struct Canvas;
double HiddenShare(const Canvas& sprite, const std::vector<std::uint32_t>& floor);
// Every sprite picture (of hero, enemies, bosses, characters, items and
// weapons) drawn on every floor of the world into one sheet, with a table on
// stdout: "name<TAB>floor<TAB>hidden share", one line a picture and floor.
// The floors: the overworld's ground and stone ground and the floor of every
// dungeon palette, each by its main colour.
int FloorSheet(const std::string& contentDir, const std::string& gameDir, const std::string& outPng);

}  // namespace content
