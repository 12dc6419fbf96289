// The opening: the screens a new hero crosses from the start to the first
// level must let a hero with the wooden sword and three hearts get there.
#pragma once

#include <string>
#include <vector>

#include "worldcheck/world_model.h"

namespace worldcheck {

// The most an enemy on the way may take off a new hero in one touch.
constexpr int kOpeningDamage = 2;
// For this many passes (two seconds) after he comes into a screen, no enemy
// can reach him, however it walks and at whatever pace he walks his way.
constexpr int kOpeningGrace = 2 * 60;
// His way through a screen: the cells of its shortest walks from where he
// comes in to where he leaves, and those up to this many cells longer.
constexpr int kOpeningSlack = 2;

// The overworld screens on the shortest ways from start to the screen the
// first level is entered from, in the order of their distance.
std::vector<std::string> OpeningScreens(const World& world, const std::string& start);

// On those screens: an enemy dealing more than kOpeningDamage, a Rundo, one
// that shoots (a shot crosses a screen within the grace), one that can reach
// the hero's way within the grace, and a screen whose enemies' hits add up to
// a new hero's health.
std::vector<std::string> CheckOpening(const World& world, const std::string& start);

}  // namespace worldcheck
