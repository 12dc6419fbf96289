// The way through the game from the title screen, stretch by stretch: the
// world checker's finishing route written out as legs the autopilot plays.
#pragma once

#include <vector>

#include "playthrough/Autopilot.h"

namespace playthrough {

const std::vector<Stretch>& Route();

}  // namespace playthrough
