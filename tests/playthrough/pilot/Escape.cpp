// Swallowed by a blob, the hero strikes from inside it whichever way he
// faces; and the reflexes every leg keeps, in the order that keeps him alive.
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {

bool Escape(Pass& p) {
    if (!p.see.swallowed) return false;
    // A swing a press: the key tapped, let go while the blade is out.
    if (!p.see.swinging && p.frame % 8 < 4) p.hands.Hold(kSwordKey);
    p.by = "escape";
    return true;
}

bool Defend(Pass& p) { return Escape(p) || Dodge(p) || Unbar(p) || Strike(p) || BackOff(p); }

}  // namespace playthrough::pilot
