// A tree that hides a way down, burnt: the candle chosen first.
#include "core/Global.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {


bool TreeLeft() {
    for (int i = 1; i <= kSlots; ++i) {
        const Projectile& t = Projectiles(i);
        if (t.Active != 0 && (t.Name.Trimmed() == "BGTre" || t.Name.Trimmed() == "BBTre")) return true;
    }
    return false;
}

}  // namespace

bool PlayBurn(Pass& p) {
    if (!InItsZone(p)) return false;
    if (!Choose(p, kCandle)) return false;  // (the panel is no play: chosen first)
    if (!TreeLeft()) return true;
    if (!p.see.free || Defend(p)) return false;
    if (!Light(p)) NoWay(p);
    return false;
}

}  // namespace playthrough::pilot
