// The legs that need no walking (keys in the menus, a wait, the item panel,
// an item used, a purchase), and the choice of each leg's play.
#include "playthrough/pilot/Acts.h"

#include "core/Global.h"
#include "playthrough/pilot/Behaviours.h"

namespace playthrough::pilot {
namespace {

constexpr int kTap = 2;  // a key's press, in frames

bool PlayPress(Pass& p) {
    int& at = p.memory.leg.pressedAt;
    if (at < 0) at = p.frame;
    if (p.frame - at < kTap) p.hands.Hold(p.leg.a);
    return p.frame - at >= kTap + p.leg.b;
}

// Turned the way the leg says (a turn is a step), the item key tapped, then
// the wait (off the blast, when it was a bomb).
bool PlayUse(Pass& p) {
    if (!InItsZone(p)) return false;
    int& at = p.memory.leg.pressedAt;
    if (at < 0 && (!p.see.inPlay || !p.see.free)) return false;
    // The game takes no item from a doorway or the screen's rim: backed off
    // into one (out of a shot's way, say), he steps back in first.
    if (at < 0 && !p.see.inField) {
        const int side = DoorSide(p.see);
        if (side != 0) return p.hands.Move(Opposite(side)), false;
    }
    if (at < 0 && p.leg.a != 0 && p.see.facing != p.leg.a) return p.hands.Move(p.leg.a), false;
    // An item starts only while the game's attack latch is open, and a hurt
    // takes the keys away: a tap the game did not take is tapped again.
    if (at < 0 && Game.AttackLatch != 0) return false;
    if (at < 0) at = p.frame;
    if (p.frame - at < kTap) {
        p.hands.Hold(kItemKey);
        return false;
    }
    p.memory.leg.used = p.memory.leg.used || Game.AttackLatch != 0;
    if (!p.memory.leg.used) return at = -1, false;
    KeepOffBomb(p);
    return p.frame - at >= kTap + p.leg.b;
}

// Waiting, he keeps out of harm's way as a player would: a wait is no
// reason to stand in a shot's line. A step aside that took him out of the
// zone he waited in is undone before the wait ends.
bool PlayWait(Pass& p) {
    const bool away = p.see.inPlay && !p.memory.leg.zone.empty() && p.see.zone != p.memory.leg.zone;
    if (p.see.inPlay && p.see.free && !Defend(p) && away) Leave(p, p.memory.leg.zone);
    return p.frame - p.memory.leg.start >= p.leg.a && !away;
}

bool PlayBuy(Pass& p) {
    if (!InItsZone(p)) return false;
    if (Game.ShopSoldOut != 0) return p.see.free;  // bought: once the hold-up is over
    Buy(p, p.leg.a);
    return false;
}

}  // namespace

bool InItsZone(Pass& p) {
    if (!p.see.inPlay || p.leg.zone.empty() || p.see.zone == p.leg.zone) return true;
    // Thrown out by a hit, or gone back out of a doorway a foe held, through
    // the way he came in by: back in first; from the doorway itself, straight
    // through it.
    if (p.memory.leg.zone == p.leg.zone && p.see.free && (Defend(p) || Leave(p, p.leg.zone))) return false;
    if (p.memory.leg.zone == p.leg.zone && p.see.free && DoorSide(p.see) != 0 && Beyond(DoorSide(p.see)) == p.leg.zone)
        return p.hands.Move(DoorSide(p.see)), false;
    if (p.memory.leg.zone == p.leg.zone && !p.see.free) return false;
    p.failure = "in the wrong zone: the leg is played in " + std::string(p.leg.zone);
    return false;
}

void NoWay(Pass& p) {
    // Only passes in a row count: a pass with a way (or something else to do) starts it again.
    int& since = p.memory.leg.noWaySince;
    if (since < 0 || p.frame - p.memory.leg.noWayLast > 1) since = p.frame;
    p.memory.leg.noWayLast = p.frame;
    if (p.frame - since > kFps) p.failure = "no way to the leg's goal from here";
}

bool PlayLeg(Pass& p) {
    switch (p.leg.act) {
        case Act::Press: return PlayPress(p);
        case Act::Wait: return PlayWait(p);
        case Act::Reach: return PlayReach(p);
        case Act::Take: return PlayTake(p);
        case Act::Beat: return PlayBeat(p);
        case Act::Push: return PlayPush(p);
        case Act::Walk: return PlayWalk(p);
        case Act::Select: return Choose(p, p.leg.a);
        case Act::Use: return PlayUse(p);
        case Act::Buy: return PlayBuy(p);
        case Act::Burn: return PlayBurn(p);
        case Act::Bomb: return PlayBomb(p);
        case Act::Earn:
        case Act::Mend:
        case Act::Stock: return PlayEarn(p);
        case Act::Meet: return PlayMeet(p);
        case Act::Kinds: break;
    }
    p.failure = "a kind of leg the pilot does not play";
    return false;
}

std::string_view ActName(Act act) {
    static constexpr std::string_view kNames[] = {"press", "wait", "reach", "take", "beat", "push", "walk",
                                                  "select", "use", "buy", "burn", "bomb", "earn", "mend", "stock", "meet"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Act::Kinds), "a name for every kind of leg");
    return kNames[static_cast<std::size_t>(act)];
}

}  // namespace playthrough::pilot
