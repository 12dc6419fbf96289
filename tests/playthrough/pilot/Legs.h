// A route for the pilot: what the player means to do, leg after leg, as goals
// (reach this zone, take what lies here, beat this room's foes, use the flute
// here), never how to fight a particular room. How each goal is met is the
// pilot's, from what it sees.
#pragma once

#include <string_view>
#include <vector>

namespace playthrough::pilot {

// Places in the item panel, the game's order (1 boomerang .. 8 wand): what Select chooses.
inline constexpr int kBombs = 2, kBow = 3, kCandle = 4, kFlute = 5, kFood = 6, kWand = 8;

enum class Act {
    Press,   // tap key a, then let b frames pass (the title screen and the menus)
    Wait,    // let a frames pass
    Reach,   // on to the zone named, by whichever way leads there: an edge or door, stairs, a hole, a way back
    Take,    // take what lies in the zone (a, b > 0: what lies on that cell) until nothing is left; when
             // it carries him off (a relic piece), until he is in the zone named
    Beat,    // beat the zone's foes: until the room counts them beaten, or none has shown for a while; then
             // take what they left (a kFromAfar: with the chosen bow or wand from afar too, while it lasts)
    Push,    // push the block towards side a until it slides
    Walk,    // walk onto cell (a, b): a place to stand that no goal names (its leg says why)
    Select,  // choose item a (1 boomerang .. 8 wand, the panel's order) in the item panel
    Use,     // use the chosen item once facing side a (0: as he faces), then let b frames pass
    Buy,     // buy the shop's offer a (1 left .. 3 right)
    Burn,    // burn the tree in the zone with the candle (chosen first), and wait for the fire
    Bomb,    // bomb open the rock in the zone that hides a way (the bombs chosen first), and wait for it
    Earn,    // fight the foes here for their money until he holds a coins; when only those he spares are
             // left (the last, and those that drop nothing), out by side b and straight back in, which
             // brings the others back
    Mend,    // as Earn, for hearts, until his health is within a of full
    Stock,   // as Earn, for the bombs they drop, until he holds a bombs
    Meet,    // walk into the one the zone holds to be met (the princess), until the game takes the keys
    Kinds,   // how many kinds there are, not a kind: a new kind goes above, with its name in the list
};

// Beat's a: with the chosen bow or wand from afar too.
inline constexpr int kFromAfar = 1;

struct Leg {
    Act act;
    std::string_view zone;  // Reach, and a Take that carries him off: the zone it leads to; else where it is played
    int a = 0, b = 0;
    std::string_view note;  // what the leg is for, for the failure message
};

// A stretch of the route, played in order; the stretches follow each other
// in one game.
struct Stretch {
    std::string_view name;
    std::vector<Leg> legs;
};

// The leg's name in a failure message.
std::string_view ActName(Act act);

}  // namespace playthrough::pilot
