// A zone file as the game meets it: loaded as the current zone (music and
// ambient loop included), as the next zone of a transition, and as the
// neighbour beside an overworld screen on each side.
#include "core/Global.h"
#include "core/Names.h"
#include "harness.h"
#include "world/Maps.h"

namespace fuzz {

void Zone(Input bytes) {
    GameScope game;
    game.Put("World/Fuzz.qlz", bytes);
    MagruskTimer = EventTimerNew();

    std::string name = "Fuzz";
    Accepted([&] { LoadZone(name, 1); });
    name = "Fuzz";
    Accepted([&] { LoadZone(name, 0); });

    CurrentZone.ZoneType = kZoneOverworld;
    CurrentZone.SpriteLimitX = 23;
    CurrentZone.SpriteLimitY = 13;
    for (int side = kNorth; side <= kWest; ++side) Accepted([&] { LoadNeighborZone("Fuzz", side); });
}

}  // namespace fuzz
