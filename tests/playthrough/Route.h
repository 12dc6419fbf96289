// The way through the game from the title screen, stretch by stretch: the
// world checker's finishing route written out as legs the autopilot plays.
#pragma once

#include <vector>

#include "playthrough/Autopilot.h"

namespace playthrough {

const std::vector<Stretch>& Route();

// The route's parts, in the order they are played.
std::vector<Stretch> StartToTheFirstPiece();  // the title, the first sword, the first level
std::vector<Stretch> TheOtherLevels();        // the second to the eighth piece
std::vector<Stretch> TheEnd();                // the last level, the old man, the final boss, the ending

}  // namespace playthrough
