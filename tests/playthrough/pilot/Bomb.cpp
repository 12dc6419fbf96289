// A rock that hides a way, bombed open: the bombs chosen first, done once a
// rock has opened and the blasts are over, or at once where none is left to
// open (an earlier visit opened it: the world keeps it open).
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {


int Rocks() {
    int n = 0;
    for (int i = 1; i <= kSlots; ++i) n += IsRock(Specials(i));
    return n;
}

}  // namespace

bool PlayBomb(Pass& p) {
    if (!InItsZone(p)) return false;
    if (!Choose(p, kBombs) || !p.see.inPlay) return false;  // (the panel is no play: chosen first)
    int& before = p.memory.leg.rocks;
    if (before < 0) before = Rocks();
    if (before == 0) return true;
    if (!p.see.free) return false;
    // Out of a blast before anything else: the reflexes would walk into it.
    if (ClearOfBlast(p)) return false;
    if (Rocks() < before) return true;
    if (Defend(p)) return false;
    if (!BombRock(p)) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
