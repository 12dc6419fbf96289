// Swallowed by a blob, the hero strikes from inside it whichever way he
// faces; and the reflexes every leg keeps, in the order that keeps him alive.
#include "core/Collide.h"
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kBladeTest = 15;   // held, he faces south: the blade tests this far below his centre

}  // namespace

bool Escape(Pass& p) {
    if (!p.see.swallowed) return false;
    p.by = "escape";
    // A drop that fell inside the blob, where the blade tests, takes every
    // blow (and he cannot pick it up while held): the wand's bolt, flying on
    // out of the drop, meets the blob.
    if (Player.HaveWand != 0 && p.see.RedAt(p.see.x, p.see.y + kBladeTest) == Collide::Drop) {
        if (Choose(p, kWand) && !p.see.swinging && p.frame % 8 < 4) p.hands.Hold(kItemKey);
        return true;
    }
    // A swing a press: the key tapped, let go while the blade is out.
    if (!p.see.swinging && p.frame % 8 < 4) p.hands.Hold(kSwordKey);
    return true;
}

bool Defend(Pass& p) { return Escape(p) || Dodge(p) || Unbar(p) || Strike(p) || BackOff(p); }

}  // namespace playthrough::pilot
