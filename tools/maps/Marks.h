// What a grid cell holds, for the marks on the maps: the spawn ids by kind,
// the hero's arrival cell and a dungeon room's hidden tiles.
#pragma once

#include <string>
#include <vector>

#include "World.h"
#include "platform.h"

namespace maps {

enum class MarkKind { Enemy, Item, Character, Arrival, Hidden };

struct Mark {
    int x, y;  // the cell, from 1
    MarkKind kind;
    std::string what;  // a short name for the lists ("key", "Kryg")
};

Colour MarkColour(MarkKind kind);

// The marks of a zone's cells, row by row.
std::vector<Mark> MarksOf(const ZoneData& zone);

// "key, bow, Kryg": the items, bosses and characters among the marks.
std::string Contents(const std::vector<Mark>& marks);

}  // namespace maps
