// A zone file as the game meets it: loaded as the current zone (music and
// ambient loop included) and written back, as the next zone of a transition,
// and as the neighbour beside an overworld screen on each side. A zone the
// game takes holds only what it can draw and play, so written back it is
// taken again, and written once more it is the same file.
#include <fstream>
#include <iterator>
#include <string>

#include "core/Global.h"
#include "core/Names.h"
#include "harness.h"
#include "world/Maps.h"

namespace fuzz {
namespace {

std::string ZoneFileText() {
    std::ifstream in("World/Fuzz.qlz", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WrittenBackIsTakenAgain() {
    SaveZone();
    const std::string written = ZoneFileText();
    std::string name = "Fuzz";
    if (!Accepted([&] { LoadZone(name, 1); })) Broken("a zone the game wrote back is refused");
    SaveZone();
    if (ZoneFileText() != written) Broken("a zone written back reads as another");
}

}  // namespace

void Zone(Input bytes) {
    GameScope game;
    game.Put("World/Fuzz.qlz", bytes);
    MagruskTimer = EventTimerNew();

    std::string name = "Fuzz";
    if (Accepted([&] { LoadZone(name, 1); })) WrittenBackIsTakenAgain();
    game.Put("World/Fuzz.qlz", bytes);
    name = "Fuzz";
    Accepted([&] { LoadZone(name, 0); });

    CurrentZone.ZoneType = kZoneOverworld;
    CurrentZone.SpriteLimitX = 23;
    CurrentZone.SpriteLimitY = 13;
    for (int side = kNorth; side <= kWest; ++side) Accepted([&] { LoadNeighborZone("Fuzz", side); });
}

}  // namespace fuzz
