// Zone transitions (the four scrolls, stairs, lake, restart and the three
// fades) and the placement of the hero in the zone he enters.
#pragma once

#include <string>

// The transition kinds ChangeZone understands; any other value only commits.
inline constexpr float kScrollNorth = 1;
inline constexpr float kScrollEast = 2;
inline constexpr float kScrollSouth = 3;
inline constexpr float kScrollWest = 4;
inline constexpr float kStairs = 5;
inline constexpr float kFadeOut = 6;
inline constexpr float kFadeIn = 7;
inline constexpr float kFadeReload = 8;
inline constexpr float kLake = 9;
inline constexpr float kRestart = 10;

// Every animation step is shown, held to this many steps per second.
constexpr double kTransitionStepRate = 240.0;

// Takes the game to the zone Zone with the animation Kind and makes it the
// current zone. Kinds 5, 8, 9, 10 (and above 10) load the zone here and may
// complete Zone in place with its folder and extension; kinds 1 to 4 expect
// the caller to have loaded it as the next zone; kinds 6 and 7 work on the
// zone already current. Removes and spawns no objects.
void ChangeZone(std::string& Zone, float Kind);

// Where the hero arrives after stairs, a lake or a restart, from the next
// zone's type and Mode, the type of the zone being left.
void PlacePlayerAfterTransition(float Mode);

// Puts the hero on the centre of the first cell holding Code (cells holding 1
// place him too, and the search goes on past them). Current 1 searches the
// current zone's grid, any other value the next zone's grid.
void PlacePlayerOnCode(float Code, float Current);

// Turns the hero away from the nearest screen edge.
void FaceAwayFromEdge();

// Aligns the hero to the cell grid of the zone loaded last.
void SnapPlayerToGrid();

// Test hook: the number of animation steps shown since the last reset.
int TransitionStepCount();
void ResetTransitionStepCount();
