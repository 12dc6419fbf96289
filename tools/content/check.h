// The "check" mode: the world checker on built zone files, without the tests.
#pragma once

#include <string>

namespace content {

// Loads every zone file (<name>.qlz) of zoneDir through the game's own reader
// and checks the links, the arrival cells, what can be reached from Start32
// and that a new hero can finish the game. Prints each problem and what the
// explorer reached; returns 0 for a sound world, 1 otherwise.
int CheckWorld(const std::string& zoneDir);

}  // namespace content
