#include "Marks.h"

#include <array>

namespace maps {

namespace {

constexpr int kTileBase = 80;
constexpr int kArrival = 1;
constexpr int kHeadCounter = 41;  // the cell below it holds a number, not an id

struct IdRange {
    int first, last;
    MarkKind kind;
    const char* name;  // "" for a plain enemy, not listed
};

// Cell values 2..80 are spawn ids. Scenery (the waterfall and standing water,
// 32 and 71) and the ids that spawn nothing get no mark.
constexpr std::array kIds = {
    IdRange{2, 21, MarkKind::Enemy, ""},       IdRange{22, 22, MarkKind::Enemy, "Orbix"},
    IdRange{23, 31, MarkKind::Enemy, ""},      IdRange{33, 37, MarkKind::Enemy, ""},
    IdRange{38, 38, MarkKind::Enemy, "Kryg"},  IdRange{39, 39, MarkKind::Enemy, "Thurg"},
    IdRange{40, 40, MarkKind::Enemy, "FleuM"}, IdRange{41, 41, MarkKind::Enemy, "ZuvoM"},
    IdRange{42, 42, MarkKind::Enemy, "Veska"}, IdRange{43, 43, MarkKind::Enemy, "RYove"},
    IdRange{44, 44, MarkKind::Enemy, "BYove"}, IdRange{45, 45, MarkKind::Enemy, "Vrask"},
    IdRange{47, 47, MarkKind::Item, "blue candle"}, IdRange{48, 48, MarkKind::Item, "blue ring"},
    IdRange{49, 49, MarkKind::Item, "book"},   IdRange{50, 50, MarkKind::Item, "boomerang"},
    IdRange{51, 51, MarkKind::Item, "bow"},    IdRange{53, 53, MarkKind::Item, "heart"},
    IdRange{54, 54, MarkKind::Item, "key"},    IdRange{55, 55, MarkKind::Item, "ladder"},
    IdRange{57, 57, MarkKind::Item, "silver arrow"}, IdRange{58, 58, MarkKind::Item, "magic sword"},
    IdRange{59, 59, MarkKind::Item, "blue boomerang"}, IdRange{60, 60, MarkKind::Item, "master key"},
    IdRange{61, 61, MarkKind::Item, "wand"},   IdRange{62, 62, MarkKind::Item, "raft"},
    IdRange{63, 63, MarkKind::Item, "flute"},  IdRange{64, 64, MarkKind::Item, "red candle"},
    IdRange{65, 65, MarkKind::Item, "red ring"}, IdRange{66, 66, MarkKind::Item, "wooden sword"},
    IdRange{67, 67, MarkKind::Item, "relic piece"}, IdRange{68, 68, MarkKind::Item, "white sword"},
    IdRange{69, 69, MarkKind::Item, "fourth sword"}, IdRange{70, 70, MarkKind::Enemy, "key Ossifar"},
    IdRange{72, 72, MarkKind::Character, "Guy"}, IdRange{73, 73, MarkKind::Character, "OldMa"},
    IdRange{74, 74, MarkKind::Character, "OldWo"}, IdRange{75, 75, MarkKind::Character, "Ilvae"},
    IdRange{76, 76, MarkKind::Item, "hidden heart"}, IdRange{77, 77, MarkKind::Item, "hidden bombs"},
    IdRange{78, 78, MarkKind::Character, "Grumb"}, IdRange{79, 79, MarkKind::Enemy, ""},
};

// Dungeon tiles that the room's picture does not show until they appear.
struct HiddenTile {
    int tile;
    const char* name;
};
constexpr std::array kHiddenTiles = {
    HiddenTile{9, "hidden stairs"}, HiddenTile{11, "key when cleared"}, HiddenTile{12, "key when forced"},
};

const IdRange* FindId(int value) {
    for (const IdRange& r : kIds)
        if (value >= r.first && value <= r.last) return &r;
    return nullptr;
}

}  // namespace

Colour MarkColour(MarkKind kind) {
    switch (kind) {
    case MarkKind::Enemy: return ColorRgb(255, 40, 40);
    case MarkKind::Item: return ColorRgb(255, 230, 0);
    case MarkKind::Character: return ColorRgb(0, 240, 255);
    case MarkKind::Arrival: return ColorRgb(60, 255, 60);
    case MarkKind::Hidden: return ColorRgb(255, 0, 255);
    }
    return ColorRgb(255, 255, 255);
}

std::vector<Mark> MarksOf(const ZoneData& zone) {
    std::vector<Mark> marks;
    const bool room = zone.Type() == 2;
    for (int y = 1; y <= zone.zone.SpriteLimitY; ++y)
        for (int x = 1; x <= zone.zone.SpriteLimitX; ++x) {
            const int value = zone.grid(x, y);
            if (y > 1 && zone.grid(x, y - 1) == kHeadCounter) continue;
            if (value == kArrival) {
                marks.push_back({x, y, MarkKind::Arrival, "arrival"});
            } else if (const IdRange* id = FindId(value)) {
                marks.push_back({x, y, id->kind, id->name});
            } else if (room) {
                for (const HiddenTile& h : kHiddenTiles)
                    if (value == kTileBase + h.tile) marks.push_back({x, y, MarkKind::Hidden, h.name});
            }
        }
    return marks;
}

std::string Contents(const std::vector<Mark>& marks) {
    std::string out;
    for (const Mark& m : marks) {
        if (m.what.empty() || m.kind == MarkKind::Arrival) continue;
        if (!out.empty()) out += ", ";
        out += m.what;
    }
    return out;
}

}  // namespace maps
