// Nothing in the room that he can fight now (foes the blade does not hurt,
// shots from what stands in the walls): into a doorway, his body wholly past
// the field's edge, where the foes' shots are gone before they reach him.
// From there he comes out when there is something to do. Never while a foe
// the blade hurts shows: from a doorway the sword does not swing, and a foe
// that charges down the line he stands in stays pressed against the field's
// edge before him, firing, for as long as he is there.
#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr float kShotsBeyond = 20;  // how far past the field's edge a foe's shot still flies
constexpr float kClearOfShots = 2;

}  // namespace

bool Shelter(Pass& p) {
    const Sight& see = p.see;
    if (!see.inPlay || !see.free || !see.room) return false;
    for (const Foe& f : see.foes)
        if ((f.painted || f.flashing) && f.Swordable() && !p.Spared(f)) return false;
    const float edge = kShotsBeyond + see.half + kClearOfShots;
    Target target;
    target.at = [&](float x, float y) {
        return x < Game.FieldLeft - edge || x > Game.FieldRight + edge || y < Game.FieldTop - edge ||
               y > Game.FieldBottom + edge;
    };
    Keep keep;
    for (const Foe& f : see.foes) keep.push_back(f);
    const int d = p.ground.Walk(see, target, keep);
    if (d == kNowhere) return false;
    if (d > 0 && !p.Move(d)) return false;
    p.by = "shelter";
    return true;
}

}  // namespace playthrough::pilot
