// The zones of the started game's world, by name.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Global.h"

namespace hero {

// Every zone file in the game folder's World, by bare name, sorted.
inline std::vector<std::string> WorldZoneNames() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator("World"))
        if (file.path().extension() == Game.MapExtension.Trimmed()) names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace hero
