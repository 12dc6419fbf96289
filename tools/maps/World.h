// Every zone file of a game folder, read by the game's own loader into memory
// once: headers, grids and the exits between them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Report.h"
#include "core/Global.h"

namespace maps {

enum Side { kNorth, kEast, kSouth, kWest };
inline constexpr std::array<Side, 4> kSides{kNorth, kEast, kSouth, kWest};
inline constexpr std::array<const char*, 4> kSideNames{"north", "east", "south", "west"};
inline constexpr std::array<int, 4> kStepX{0, 1, 0, -1};
inline constexpr std::array<int, 4> kStepY{-1, 0, 1, 0};
inline Side Opposite(Side s) { return static_cast<Side>((s + 2) % 4); }

struct ZoneData {
    std::string name;
    Zone zone;           // the header as the loader leaves it (dark subtype already split off)
    ZoneGrid grid;

    int Type() const { return zone.ZoneType; }
    bool Dark() const { return zone.BlackoutMap == 1; }
    std::string Exit(Side s) const;   // "" for none ("NULL")
    int Door(Side s) const;           // a dungeon room's door kind on that side
    std::string Secret() const;       // "" for none
};

// An exit name that leads back where the hero came from, not to a zone file.
bool IsReturn(const std::string& exit);

class World {
public:
    // Reads every "World/*.qlz" of the current folder (the game folder); a
    // file the loader refuses is reported and left out.
    void ReadAll(Report& report);
    const ZoneData* Find(const std::string& name) const;
    std::vector<const ZoneData*> All() const;  // by name

private:
    std::map<std::string, ZoneData> zones_;
};

// Checks that every exit names an existing zone and that the zone beyond
// names this one back on its facing side (dungeon rooms: with a door on both).
void CheckLinks(const World& world, const ZoneData& zone, const std::string& topic, Report& report);

}  // namespace maps
