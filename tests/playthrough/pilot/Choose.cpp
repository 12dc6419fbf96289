// An item chosen in the panel: the panel down, the next item tapped until the
// wanted one is chosen, the panel up. Each tap waits for the panel to take
// the one before.
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kTapFrames = 2;  // a tap's length
constexpr int kTapGap = 20;    // frames between two taps

}  // namespace

bool Choose(Pass& p, int item) {
    Memory& m = p.memory;
    if (p.frame - m.tappedAt < kTapFrames) return p.hands.Hold(m.tappedKey), false;
    const bool chosen = p.see.selected == item;
    const bool down = Game.PanelOffset > 0;
    if (chosen && !down && p.see.inPlay) return true;
    if (p.frame - m.tappedAt < kTapGap || (down && Game.SelectLatch != 0)) return false;
    if (!down && !p.see.inPlay) return false;  // on its way up or down
    m.tappedKey = !down || chosen ? kPanelKey : kNextItemKey;
    p.hands.Hold(m.tappedKey);
    m.tappedAt = p.frame;
    return false;
}

}  // namespace playthrough::pilot
