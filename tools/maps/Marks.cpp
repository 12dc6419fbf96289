#include "Marks.h"

#include <array>
#include <string_view>

#include "core/Global.h"
#include "core/Names.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"

namespace maps {

namespace {

// The cell under a counted enemy (the Zuvorn) holds its number of heads, not an id.
bool IsCount(const ZoneData& zone, int x, int y) {
    const SpawnId* above = y > 1 ? FindSpawnId(zone.grid(x, y - 1)) : nullptr;
    return above != nullptr && above->kind == IdKind::Counted;
}

// Cell values 2..TileBase are spawn ids: each gets the mark of its role in the
// game's spawn-id table. Flowing water and the ids that spawn nothing get none.
bool MarkOf(int value, MarkKind& kind, std::string& name) {
    const SpawnId* id = FindSpawnId(value);
    if (id == nullptr) return false;
    switch (id->role) {
        case IdRole::Foe:
        case IdRole::Boss: kind = MarkKind::Enemy; break;
        case IdRole::Item: kind = MarkKind::Item; break;
        case IdRole::Character: kind = MarkKind::Character; break;
        case IdRole::Scenery: return false;
    }
    name = std::string(id->name);
    return true;
}

// Dungeon tiles that the room's picture does not show until they appear, by
// the fixed object the game puts on them.
struct HiddenTile {
    std::string_view code;
    const char* name;
};
constexpr std::array kHiddenTiles = {
    HiddenTile{"HStai", "hidden stairs"}, HiddenTile{"HKKey", "key when cleared"},
    HiddenTile{"HOKey", "key when forced"},
};

const char* HiddenTileName(int value) {
    if (value <= Game.TileBase) return nullptr;
    const std::string_view code = FixedObjectCode(kZoneDungeonRoom, value - Game.TileBase);
    for (const HiddenTile& h : kHiddenTiles)
        if (code == h.code) return h.name;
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
    const bool room = zone.Type() == kZoneDungeonRoom;
    for (int y = 1; y <= zone.zone.SpriteLimitY; ++y)
        for (int x = 1; x <= zone.zone.SpriteLimitX; ++x) {
            const int value = zone.grid(x, y);
            if (IsCount(zone, x, y)) continue;
            MarkKind kind = MarkKind::Enemy;
            std::string name;
            if (value == kArrivalId) {
                marks.push_back({x, y, MarkKind::Arrival, "arrival"});
            } else if (value <= Game.TileBase && MarkOf(value, kind, name)) {
                marks.push_back({x, y, kind, name});
            } else if (const char* hidden = room ? HiddenTileName(value) : nullptr) {
                marks.push_back({x, y, MarkKind::Hidden, hidden});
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
