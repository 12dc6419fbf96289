// What an object of the world does to the hero and takes to beat, as the
// game's own spawner gives it: the checker never keeps a copy of a value.
#pragma once

#include <algorithm>
#include <string_view>

#include "worldcheck/world_model.h"

namespace worldcheck {

struct EnemyValues {
    int health = 0;       // all of it: a segmented body counts every segment
    int damage = 0;       // what a touch takes off
    float speed = 0;      // pixels a pass, as it starts
    int half = 0;         // half its size in pixels
    bool flies = false;   // over walls and water
    int shot = 0;         // what its shot takes off; 0 when it fires none
    float shotSpeed = 0;  // pixels a pass

    // The most it takes off in one hit.
    int Hit() const { return std::max(damage, shot); }
};

// The values of a spawn id's object, and of the object a tile of a zone of
// this type carries (the gargoyle statues that spit fire); all 0 for none.
EnemyValues ValuesOf(int id);
EnemyValues TileValuesOf(int zoneType, int value);

// The code of the shot an object of this code fires, "" for none.
std::string_view ShotOf(std::string_view code);

// What stands in one cell of a zone: its values, and whether it must be
// beaten for the room to count as cleared (fires, blade traps and statues
// hurt but need not be, and cannot all be). Bosses are left out.
struct Danger {
    EnemyValues values;
    bool enemy = false;

    bool Counts() const { return enemy || values.Hit() > 0; }
};
Danger DangerAt(const ZoneData& z, int x, int y);

}  // namespace worldcheck
