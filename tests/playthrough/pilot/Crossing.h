// A step from the ground he can walk onto what carries him over (the raft's
// dock), taken only where it lands him on ground he cannot walk to now (so
// he never crosses back for nothing). The ladder needs none: the ground
// reads a tile of water it spans as a step.
#pragma once

#include <functional>

#include "playthrough/pilot/Pass.h"

namespace playthrough::pilot {

// A step from (x, y) towards side d.
struct Crossing {
    float x, y;
    int d;
};

// `onto`: a step towards side d onto (x, y) begins a crossing; `landing`:
// where one lands him, or false when it lands him nowhere. True while he
// walks to the first crossing worth taking, or takes it.
bool Cross(Pass& p, const std::function<bool(float x, float y, int d)>& onto,
           const std::function<bool(const Crossing& c, Point& land)>& landing, const char* by);

}  // namespace playthrough::pilot
