// The opening: the screens a new hero crosses from the start to the first
// level must let a swordless hero with three hearts get there.
#pragma once

#include <string>
#include <vector>

#include "worldcheck/world_model.h"

namespace worldcheck {

// The most an enemy on the way may take off a new hero in one touch.
constexpr int kOpeningDamage = 2;
// No enemy stands this close (in cells, any direction) to where he comes in.
constexpr int kOpeningRoom = 3;

// The overworld screens on the shortest ways from start to the screen the
// first level is entered from, in the order of their distance.
std::vector<std::string> OpeningScreens(const World& world, const std::string& start);

// An enemy dealing more than kOpeningDamage, a Rundo, or an enemy within
// kOpeningRoom cells of where the hero arrives or enters, on those screens.
std::vector<std::string> CheckOpening(const World& world, const std::string& start);

}  // namespace worldcheck
