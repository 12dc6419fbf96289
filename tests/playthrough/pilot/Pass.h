// One pass of the pilot: what it sees, where he can walk, the keys, the leg
// being played and what the pilot keeps from pass to pass.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "playthrough/pilot/Ground.h"
#include "playthrough/pilot/Hands.h"
#include "playthrough/pilot/Legs.h"
#include "playthrough/pilot/Sight.h"

namespace playthrough::pilot {

inline constexpr int kFps = 60;

// Kept from pass to pass, for one leg (Leg) or while he stays in one zone
// (Zone); each is made anew when its leg or zone begins.
struct Memory {
    struct Leg {
        int start = 0;
        int pressedAt = -1;    // Press, Use: when the key went down
        bool used = false;     // Use: the game took the item (its attack latch shut)
        int quietSince = 0;    // the last frame a foe showed or a fight went on
        int bareSince = -1;    // Beat, Take: since when nothing is left to do
        int pushFrom = -1;     // Push: since when he leans on the block
        int blocks = -1;       // Push: the blocks at rest when he began
        int firedAt = -1000;   // Burn, Bomb: when the candle or a bomb was used last
        int noWaySince = -1;   // since when no walk leads to the leg's goal ...
        int noWayLast = -1;    // ... and the last pass that found none
        std::string zone;      // where the leg began
        int blockSlot = 0;     // Push: the block leant on, and where it lay
        float blockX = 0, blockY = 0;
        int rocks = -1;        // Bomb: the rocks that hide a way when he began, and
        float bombX = 0, bombY = 0;  // where the last bomb went down
        bool fightAway = false;  // Earn: the zone came back empty, so the foes beyond are fought too
    } leg;
    struct Zone {
        int since = 0;
        std::string from;              // the zone he came in from
        std::map<int, int> tries;      // things by Thing::Id: frames spent going after each
        std::set<int> givenUp;         // things he cannot get at
        float stillX = 0, stillY = 0;  // where he stood ...
        int stillSince = 0;            // ... since when
        int waited = 0;                // frames waited for a foe to move off his way
        int barred = 0;                // ... and for one that stands in it to move off
        int heldSince = -1;            // Unbar: since when a foe holds the doorway he stands in ...
        bool goingOut = false;         // ... and he goes out by it, to come back in
        int shotHeldSince = -1;        // Bold: since when shots keep crossing his way ...
        int shotHeldLast = -1;         // ... the last time one did ...
        bool boldReady = false;        // ... he will go through them once one has passed ...
        int boldUntil = -1;            // ... and till when he does
        // Waylay: foes going round a hub, as last seen: their turn a pass,
        // the oval's radii, how fast those grow and the widest they were, how
        // many go round, the side he waits on, and the slots seen going round.
        struct Ring {
            float spin = 0, rx = 0, ry = 0, growX = 0, growY = 0, widestX = 0, widestY = 0;
            int count = 0, side = 0;
            std::set<int> slots;
        } ring;
        // BackOff: the way it last pressed, where he stood, since when and
        // the last pass it did; the ways that gave no step from that spot.
        struct Retreat {
            int way = 0, since = 0, last = -1;
            float x = 0, y = 0;
            unsigned balked = 0;
        } retreat;
    } zone;
    int tappedAt = -1000, tappedKey = 0;  // Select: the last tap in the panel
    // Push: the way a block was pushed to open each room, by zone; a room
    // found shut again with no foe left to beat is opened so again.
    std::map<std::string, int> opened;
    int hurtAt = -1000;                   // when he was last hurt
    float health = 0;                     // his health the pass before
};

struct Pass {
    const Sight& see;
    Ground& ground;
    Hands& hands;
    const Leg& leg;
    Memory& memory;
    int frame;
    std::string failure{};  // set: the pilot stops with it
    bool fighting = false;  // a fight goes on: no standing still, for a while
    unsigned unsafe = 0;    // bit d: a step towards side d walks into a shot (Dodge says)
    const char* by = "";    // the behaviour that chose the keys, for the trace
    bool engaged = false;   // fighting is what the leg is for (not passing by)
    // Foes the blade leaves alone (a fight for money spares the zone's last
    // ones, so that it fills again); none when empty.
    std::function<bool(const Foe&)> spared{};
    bool Spared(const Foe& f) const { return spared && spared(f); }
    bool oneAtATime = false;  // no blow that would meet two foes at once (the fight spares the last)
    int toward = 0;           // the way the fight wants him to go: Dodge's pick among ways equally clear

    // A step towards side d, unless it walks into a shot; false then.
    bool Move(int d) {
        if (d < 1 || d > 4 || (unsafe & (1u << d)) != 0) return false;
        hands.Move(d);
        return true;
    }
};

}  // namespace playthrough::pilot
