// Grid positions for zones, found by walking their exits breadth first from a
// start zone: the zone beyond an east exit sits one column to the right, and
// so on. Zones that do not fit (a place taken, a zone met at two places) are
// reported, never moved.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Report.h"
#include "World.h"

namespace maps {

struct Placed {
    const ZoneData* zone;
    int column, row;  // from 0, top left
};

struct Layout {
    std::vector<Placed> cells;  // in the order they were reached, the start first
    int columns = 0, rows = 0;
    bool Has(const std::string& name) const;
};

// Walks from Start through the exits of zones that Accept takes; exits to
// other zones, missing zones and "Return" are not followed. Topic names the
// picture the problems are reported for.
Layout LayOut(const World& world, const std::string& start, const std::function<bool(const ZoneData&)>& accept,
              const std::string& topic, Report& report);

}  // namespace maps
