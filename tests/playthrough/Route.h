// The way through the game from the title screen, stretch by stretch: the
// world checker's finishing route written out as goals the pilot plays.
#pragma once

#include <string_view>
#include <vector>

#include "core/Records.h"
#include "playthrough/Play.h"
#include "playthrough/pilot/Legs.h"

namespace playthrough {

// The sides a leg names (to push, face or leave by), short for the route's rows.
constexpr int N = 1, E = 2, S = 3, W = 4;

// The overworld screen with the last level's stairs, where the end begins.
constexpr std::string_view kLastLevelScreen = "Ruin82";

// The route's parts, in the order they are played, each as goals for the
// pilot. A relic piece carries the hero up to its level's entrance screen
// healed and saved, so each part from the second piece on begins there.
std::vector<pilot::Stretch> StartToTheFirstPiece();  // the title, the first sword, the first level
std::vector<pilot::Stretch> TheWayToTheSecondLevel();  // what the second level asks of him, from the overworld
std::vector<pilot::Stretch> TheSecondPiece();
std::vector<pilot::Stretch> TheThirdPiece();
std::vector<pilot::Stretch> TheFourthPiece();
std::vector<pilot::Stretch> TheFifthPiece();
std::vector<pilot::Stretch> TheSixthPiece();
std::vector<pilot::Stretch> TheSeventhPiece();
std::vector<pilot::Stretch> TheEighthPiece();  // and on to the last level's stairs
std::vector<pilot::Stretch> TheEnd();          // the last level, the old man, the final boss, the ending

// A part of the route from the first relic piece on: its goals, the screen it
// begins on (where the part before leaves the hero: a relic piece carries him
// up to its level's entrance screen, healed and saved) and the hero it begins
// with (see TheHeroBefore).
struct Part {
    std::string_view name;  // for the test's name
    std::vector<pilot::Stretch> (*goals)();
    std::string_view startZone;
    // What the parts before it changed in the world that this one needs changed.
    std::vector<CellChange> worldBefore;
};
// The parts from the first relic piece to the eighth, in order.
const std::vector<Part>& Parts();

// The hero as the route hands him to part n (0-based, of Parts()): what each
// part must leave to the next. Only what the route keeps for good counts
// (relic pieces, maximum health, swords, rings and items); health is full and
// money, bombs and keys are none, so a part gathers what it spends itself.
// Past the last part it is the hero the eighth piece leaves.
PlayerState TheHeroBefore(std::size_t part);

}  // namespace playthrough
