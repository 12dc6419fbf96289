// Where no walk leads on, the ladder: a step into water lays it one tile
// ahead of him, and the walk goes on over it (it paints the water under it
// as ground). Only water a tile wide is crossed so: he lands once his body
// has passed a tile of it.
#include "core/Global.h"
#include "core/Collide.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Crossing.h"

namespace playthrough::pilot {
namespace {

constexpr float kStep = 4;
constexpr float kSlack = 8;  // beyond the tile, ground may begin this much farther off

}  // namespace

bool Wade(Pass& p) {
    const Sight& see = p.see;
    if (Player.HaveLadder != 1 || Player.LadderPlaced != 0) return false;
    const auto onto = [&](float x, float y, int d) {
        const Probes probes = LeadingEdge(x, y, d, see.half);
        return NoWall(see, probes) && (see.RedAt(probes.first.x, probes.first.y) == Collide::Water ||
                                       see.RedAt(probes.second.x, probes.second.y) == Collide::Water);
    };
    // The first place beyond a tile of water he can stand on.
    const auto landing = [&](const Crossing& c, Point& land) {
        const float tile = kDx[c.d] != 0 ? Game.TileWidth : Game.TileHeight;
        for (float along = tile; along <= tile + 2 * see.half + kSlack; along += kStep) {
            const float x = c.x + kDx[c.d] * along, y = c.y + kDy[c.d] * along;
            if (p.ground.Standable(x, y)) return land = {x, y}, true;
        }
        return false;
    };
    return Cross(p, onto, landing, "wade");
}

}  // namespace playthrough::pilot
