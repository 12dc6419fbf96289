// Squeezes: how wide a body goes the whole of each way a player must take,
// from the start to each level's entrance and through the level to its relic
// (the last level: to the princess) and to the keys its locked doors need.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "worldcheck/world_model.h"

namespace worldcheck {

// The widest square body tried, in cells.
constexpr int kWidestBody = 3;
// Narrower than this is a squeeze on a required way.
constexpr int kRoomyBody = 2;

// One zone crossed on a way: from where the hero comes in to where he leaves.
struct Leg {
    std::string zone, from, to;
    int widest = 0;                   // the widest body that goes from one to the other; 0: none
    std::pair<int, int> cell{0, 0};   // where a wider body stops, when widest < kRoomyBody
};

struct Way {
    std::string goal;  // "level 3's relic", "level 3's key in L3-5 (4,5)"
    int level = 0;
    std::vector<Leg> legs;  // empty: no way found
    int Widest() const;
};

std::vector<Way> RequiredWays(const World& world, const std::string& start);
// One line a way, and one a squeezed leg.
std::string SqueezeLines(const std::vector<Way>& ways);
// Every squeezed leg, once however many ways cross it.
std::vector<std::string> CheckSqueezes(const std::vector<Way>& ways);

}  // namespace worldcheck
