// The way through the game from the title screen, stretch by stretch: the
// world checker's finishing route written out as legs the autopilot plays.
#pragma once

#include <string_view>
#include <vector>

#include "core/Records.h"
#include "playthrough/Autopilot.h"

namespace playthrough {

const std::vector<Stretch>& Route();

// The route's parts, in the order they are played. A relic piece carries the
// hero up to its level's entrance screen healed and saved, so each part from
// the second piece on begins there.
std::vector<Stretch> StartToTheFirstPiece();  // the title, the first sword, the first level
std::vector<Stretch> TheSecondPiece();
std::vector<Stretch> TheThirdPiece();
std::vector<Stretch> TheFourthPiece();
std::vector<Stretch> TheFifthPiece();
std::vector<Stretch> TheSixthPiece();
std::vector<Stretch> TheSeventhPiece();
std::vector<Stretch> TheEighthPiece();  // and on to the last level's stairs
std::vector<Stretch> TheEnd();          // the last level, the old man, the final boss, the ending

// A part that begins after a relic piece: its legs, where the piece left the
// hero, and how many pieces he had then.
struct PiecePart {
    std::vector<Stretch> (*legs)();
    std::string_view startZone;
    int piecesBefore;
};
// The second to the eighth piece's parts, in order.
const std::vector<PiecePart>& PieceParts();

// The hero as the route leaves him after `pieces` relic pieces (1 to 7): what
// each part must hand to the next. Only what the route keeps for good counts
// (maximum health, swords, rings and items); health is full, as a piece
// leaves it, and money, bombs and keys are none, so a part gathers what it
// spends itself.
PlayerState TheHeroAfterPiece(int pieces);

}  // namespace playthrough
