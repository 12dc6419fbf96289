// Zone transitions (the four scrolls, stairs, lake, restart and the three
// fades) and the placement of the hero in the zone he enters.
#pragma once

#include <string>

#include "core/Names.h"

// The transition kinds ChangeZone understands; any other value only commits.
// A scroll's kind is the direction the hero leaves in.
inline constexpr int kScrollNorth = kNorth;
inline constexpr int kScrollEast = kEast;
inline constexpr int kScrollSouth = kSouth;
inline constexpr int kScrollWest = kWest;
inline constexpr int kStairs = 5;
inline constexpr int kFadeOut = 6;
inline constexpr int kFadeIn = 7;
inline constexpr int kFadeReload = 8;
inline constexpr int kLake = 9;
inline constexpr int kRestart = 10;

// Every animation step is shown, held to this many steps per second.
constexpr double kTransitionStepRate = 240.0;

// Takes the game to the zone Zone with the animation Kind and makes it the
// current zone. Kinds 5, 8, 9, 10 (and above 10) load the zone here and may
// complete Zone in place with its folder and extension; kinds 1 to 4 expect
// the caller to have loaded it as the next zone; kinds 6 and 7 work on the
// zone already current. Removes and spawns no objects.
void ChangeZone(std::string& Zone, int Kind);

// Whether a ChangeZone is running: a timer handler that runs between its
// steps must not change the zone itself.
bool ZoneChangeUnderWay();

// Where the hero arrives after stairs, a lake or a restart, from the next
// zone's type and Mode, the type of the zone being left.
void PlacePlayerAfterTransition(int Mode);

// Puts the hero on the centre of the first cell holding Code (cells holding 1
// place him too, and the search goes on past them). Current 1 searches the
// current zone's grid, any other value the next zone's grid.
void PlacePlayerOnCode(int Code, int Current);

// Turns the hero away from the nearest screen edge.
void FaceAwayFromEdge();

// Aligns the hero to the cell grid of the zone loaded last.
void SnapPlayerToGrid();
