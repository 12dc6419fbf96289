// From the fourth relic piece to the fifth.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
// Places in the item panel.
constexpr int kBombs = 2;
constexpr int kCandle = 4;
constexpr int kFood = 6;

}  // namespace

std::vector<pilot::Stretch> TheFifthPieceGoals() {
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

std::vector<Stretch> TheFifthPiece() {
    return {
        // Dune74 lies in the desert's south-east, whose only way in is Dune64's gap in the rock, which the
        // hungry Grumb walls off until the food of shop 2 (Coast46, behind the tree a candle burns) lies
        // below him. The food costs 60 coins, and the shop's key (80) spares him the fifth level's room
        // L5-3 and both ways across L5-2 to it, past its worm. The hero comes with no coins: the fourth
        // level's first room, left with a foe alive, fills again each time he comes back, and its skeletons
        // drop the most. Only they are fought there; its jellies, which drop nothing, keep it from counting
        // as cleared. The worm beyond the door to L4-2 bites hard: that room is only stepped into and out of.
        {"coins for the Grumb's food and a key, in the fourth level's first room",
         {
             {Do::Enter, "L4", 12, 4, "the fourth level, where foes come back"},
             {Do::Farm, "L4", N, 140, "coins for the food and a key from its skeletons, stepping out to L4-2 and back"},
             {Do::Leave, "Ruin62", S, 0, "out of the level"},
         }},
        // Across the overworld he takes no drops (one in the screen's edge would hold him) and walks on past
        // a foe his sword cannot hurt (a shield).
        {"to shop 2 for the food and a key, and past the Grumb to the fifth level's entrance",
         {
             {Do::L5Pass, "Ruin63", S, 0, "south"},
             {Do::L5Pass, "Lake53", W, 0, "west"},
             {Do::L5Pass, "Lake54", S, 0, "south"},
             {Do::L5Pass, "Coast55", S, 0, "south"},
             {Do::L5Pass, "Coast56", S, 0, "south"},
             {Do::L5Pass, "Coast46", W, 0, "west"},
             {Do::Walk, "Coast46", 10, 6, "two cells below the burnable tree"},
             {Do::Select, "", kCandle, 0, "the blue candle"},
             {Do::Use, "Coast46", N, 90, "the candle's flame onto the tree"},
             {Do::Enter, "Shop2", 10, 4, "the stairs the fire bared"},
             {Do::Walk, "Shop2", 15, 10, "below the food, out of the narrow way in"},
             {Do::Buy, "Shop2", 3, 0, "the food"},
             {Do::Leave, "Coast46", S, 0, "out of the shop, which sells one thing a visit"},
             {Do::L5Pass, "Vale45", N, 0, "north and back: the stairs come out of the shop unwalkable"},
             {Do::L5Pass, "Coast46", S, 0, "back south"},
             {Do::Walk, "Coast46", 10, 6, "below the stairs"},
             {Do::Enter, "Shop2", 10, 4, "back in"},
             {Do::Walk, "Shop2", 7, 10, "below the key, out of the narrow way in"},
             {Do::Buy, "Shop2", 1, 0, "a key"},
             {Do::Leave, "Coast46", S, 0, "out of the shop"},
             {Do::L5Pass, "Vale45", N, 0, "north: going east, he comes into Coast56 at a wood's edge"},
             {Do::L5Pass, "Coast55", E, 0, "east"},
             {Do::L5Pass, "Lake54", N, 0, "north"},
             {Do::L5Pass, "Dune64", E, 0, "east, below the rock"},
             {Do::Walk, "Dune64", 12, 10, "two cells below the Grumb: the food is laid a cell ahead"},
             {Do::Select, "", kFood, 0, "the food"},
             {Do::Use, "Dune64", N, 300, "the food under the Grumb, who fades away with it"},
             {Do::Walk, "Dune64", 12, 6, "through the gap he held"},
             {Do::Leave, "Dune74", E, 0, "east, to the fifth level's entrance"},
         }},
        // The rooms whose statues fire all the time (L5-2 with its blue wizard and worm, L5-5 once beaten)
        // are crossed without dodging; the drops are gathered after each fight, not chased in it.
        {"the fifth level: its keys, bombs, the flute and the boss, to its relic piece",
         {
             {Do::Enter, "L5", 12, 4, "the fifth level's hole"},
             {Do::Rush, "L5-2", N, 0, "north"},
             {Do::Rush, "L5-7", N, 0, "through the locked door"},
             {Do::Rush, "L5-5", W, 0, "west"},
             {Do::L5Beat, "L5-5", 1, 0, "its foes, for the bombs it hides"},
             {Do::L5PickUp, "L5-5", 0, 0, "the bombs the cleared room shows, and what the foes left"},
             {Do::Leave, "L5-6", W, 0, "west"},
             {Do::L5Beat, "L5-6", 1, 0, "its foes, before he stands on the ladder"},
             {Do::L5PickUp, "L5-6", 0, 0, "what its foes left, before the ladder: one by the water would hold him"},
             {Do::Walk, "L5-6", 5, 3, "in line with the stairs beyond the water"},
             {Do::Cross, "L5-6", W, 3, "over the channel on the ladder"},
             {Do::Enter, "L5-C1", 2, 3, "the stairs"},
             {Do::Walk, "L5-C1", 13, 4, "the flute"},
             {Do::Select, "", kBombs, 0, "the bombs, for the boss that eats them, where no foe comes"},
             {Do::Leave, "L5-6", S, 0, "back up"},
             {Do::Walk, "L5-6", 3, 3, "beside the water"},
             {Do::Cross, "L5-6", E, 5, "back over the channel"},
             {Do::Leave, "L5-10", N, 0, "north, into the dark"},
             {Do::Walk, "L5-10", 6, 3, "the key"},
             {Do::Leave, "L5-6", S, 0, "back south"},
             {Do::Rush, "L5-5", E, 0, "east"},
             {Do::Rush, "L5-11", N, 0, "through the locked door"},
             {Do::Bomb, "L5-11", 0, 0, "Thurg: bombs swallowed or a stab while the blast stuns it"},
             {Do::L5PickUp, "L5-11", 0, 0, "the heart container the boss leaves"},
             {Do::Leave, "L5-12", E, 0, "east"},
             {Do::Enter, "Dune74", 6, 3, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
