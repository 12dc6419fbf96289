// A block pushed one cell towards a side (onto a switch, out of a way). It
// moves only in a room whose foes are beaten: they are fought first. Done
// once it has slid and come to rest.
#include <cmath>

#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kSpent = 4;  // a block's stage once it has slid for good

// The game counts every frame his body meets the middle of a block's side,
// in the fight as well: a block brushed often enough slides on its own. One
// that slides once has done the leg's work wherever it stopped (the doors
// open and the stairs show), the way the leg names or the way a brush sent
// it: it moves no more.
bool SlidForGood() {
    for (int i = 1; i <= kSlots; ++i)
        if (const Special& s = Specials(i); IsBlock(s) && s.Stage == kSpent) return true;
    return false;
}

bool Pushed(Pass& p) {
    p.memory.opened[p.see.zone] = p.leg.a;
    return true;
}

}  // namespace

bool PlayPush(Pass& p) {
    if (!InItsZone(p) || !p.see.inPlay) return false;
    Memory::Leg& m = p.memory.leg;
    if (m.blockSlot != 0) {
        const Special& b = Specials(m.blockSlot);
        const bool moved = std::fabs(b.XPos - m.blockX) + std::fabs(b.YPos - m.blockY) >= Game.TileHeight / 2;
        if (moved && b.Stage != 1 && b.Stage != 2) return Pushed(p);
        if (b.Stage == 1 || b.Stage == 2) return false;  // sliding
    }
    if (m.blockSlot == 0 && SlidForGood()) return Pushed(p);
    if (!p.see.free || Defend(p)) return false;
    if (!p.see.cleared && p.see.room) {
        Fight(p);
        return false;
    }
    if (PushBlock(p, p.leg.a)) {
        // The block he leans on, and where it lay.
        for (int i = 1; i <= kSlots && m.blockSlot == 0; ++i) {
            const Special& s = Specials(i);
            if (IsBlock(s) && std::fabs(s.XPos - p.see.x) + std::fabs(s.YPos - p.see.y) < 2.5f * Game.TileWidth)
                m.blockSlot = i, m.blockX = s.XPos, m.blockY = s.YPos;
        }
        return false;
    }
    NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
