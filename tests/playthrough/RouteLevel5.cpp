// From the fourth relic piece to the fifth.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

// Places in the item panel.
using pilot::kBombs;
using pilot::kFood;

}  // namespace

std::vector<pilot::Stretch> TheFifthPiece() {
    using pilot::Act;
    return {
        // Dune74 lies in the desert's south-east, whose only way in is Dune64's gap in the rock, which the
        // hungry Grumb walls off until the food of shop 2 (Coast46, behind the tree a candle burns) lies
        // below him. The food costs 60 coins, and the shop's key (80) spares him the fifth level's room
        // L5-3 and both ways across L5-2 to it, past its worm. The fourth level's first room, left with a
        // foe alive, fills again each time he comes back; the worm beyond its north door bites hard, so
        // that room is only stepped into and out of.
        {"coins for the Grumb's food and a key, in the fourth level's first room",
         {
             {Act::Reach, "L4", 0, 0, "the fourth level, where foes come back"},
             {Act::Earn, "L4", 140, N, "coins for the food and a key, stepping out to L4-2 and back"},
             {Act::Reach, "Ruin62", 0, 0, "out of the level"},
         }},
        {"to shop 2 for the food and a key, and past the Grumb to the fifth level's entrance",
         {
             {Act::Reach, "Ruin63", 0, 0, "south"},
             {Act::Reach, "Lake53", 0, 0, "west"},
             {Act::Reach, "Lake54", 0, 0, "south"},
             {Act::Reach, "Coast55", 0, 0, "south"},
             {Act::Reach, "Coast56", 0, 0, "south"},
             {Act::Reach, "Coast46", 0, 0, "west"},
             {Act::Burn, "Coast46", 0, 0, "the tree that hides the shop"},
             {Act::Reach, "Shop2", 0, 0, "the stairs the fire bared"},
             {Act::Buy, "Shop2", 3, 0, "the food"},
             {Act::Reach, "Coast46", 0, 0, "out of the shop, which sells one thing a visit"},
             {Act::Reach, "Vale45", 0, 0, "north and back: the stairs come out of the shop unwalkable"},
             {Act::Reach, "Coast46", 0, 0, "back south"},
             {Act::Reach, "Shop2", 0, 0, "back in"},
             {Act::Buy, "Shop2", 1, 0, "a key"},
             {Act::Reach, "Coast46", 0, 0, "out of the shop"},
             {Act::Reach, "Vale45", 0, 0, "north: going east, he comes into Coast56 at a wood's edge"},
             {Act::Reach, "Coast55", 0, 0, "east"},
             {Act::Reach, "Lake54", 0, 0, "north"},
             {Act::Reach, "Dune64", 0, 0, "east, below the rock"},
             {Act::Walk, "Dune64", 12, 10, "two cells below the Grumb: the food is laid a cell ahead"},
             {Act::Select, "", kFood, 0, "the food"},
             {Act::Use, "Dune64", N, 300, "the food under the Grumb, who fades away with it"},
             {Act::Reach, "Dune74", 0, 0, "east through the gap he held, to the fifth level's entrance"},
         }},
        {"the fifth level: its keys, bombs, the flute and the boss, to its relic piece",
         {
             {Act::Reach, "L5", 0, 0, "the fifth level's hole"},
             {Act::Reach, "L5-2", 0, 0, "north"},
             {Act::Reach, "L5-7", 0, 0, "through the locked door"},
             {Act::Reach, "L5-5", 0, 0, "west"},
             {Act::Beat, "L5-5", 0, 0, "its foes, for the bombs it hides"},
             {Act::Take, "L5-5", 0, 0, "the bombs the cleared room shows"},
             {Act::Reach, "L5-6", 0, 0, "west"},
             {Act::Beat, "L5-6", 0, 0, "its foes, before he lays the ladder"},
             {Act::Reach, "L5-C1", 0, 0, "the stairs over the water"},
             {Act::Take, "L5-C1", 0, 0, "the flute"},
             {Act::Reach, "L5-6", 0, 0, "back up"},
             {Act::Reach, "L5-10", 0, 0, "north, into the dark"},
             {Act::Take, "L5-10", 0, 0, "the key"},
             {Act::Reach, "L5-6", 0, 0, "back south"},
             {Act::Reach, "L5-5", 0, 0, "east"},
             {Act::Select, "", kBombs, 0, "the bombs, for the boss that eats them"},
             {Act::Reach, "L5-11", 0, 0, "through the locked door"},
             {Act::Beat, "L5-11", 0, 0, "Thurg: bombs swallowed, or a stab while a blast stuns it"},
             {Act::Take, "L5-11", 0, 0, "the heart container the boss leaves"},
             {Act::Reach, "L5-12", 0, 0, "east"},
             {Act::Take, "Dune74", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
