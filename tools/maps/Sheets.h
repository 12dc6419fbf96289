// The pictures: the overworld stitched from its screens, one per level with
// its rooms, and one of the caves, shops and full-image rooms. Each is saved
// as PNG in the output folder; what could not be drawn is named on it.
#pragma once

#include <set>
#include <string>

#include "Report.h"
#include "World.h"

namespace maps {

// The names of the zones that made it onto a picture, so that the last one
// can list the rest.
using Drawn = std::set<std::string>;

// Each returns false only when the PNG could not be written.
bool DrawOverworld(const World& world, const std::string& outDir, Report& report, Drawn& drawn);
bool DrawLevel(const World& world, int level, const std::string& outDir, Report& report, Drawn& drawn);
bool DrawOthers(const World& world, const std::string& outDir, Report& report, Drawn& drawn);

// The entrance room of level 1..9.
std::string LevelEntrance(int level);

}  // namespace maps
