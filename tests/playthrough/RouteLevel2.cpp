// The second level, from its entrance screen to its relic piece.
#include "playthrough/Route.h"

namespace playthrough {
// Starts from Fen23, Parts' start screen for Level2. Each key is taken before the locked door that
// needs it. The block in L2-4 is pushed twice: first to bare the cellar stairs to the bow, then
// again after coming back up to open the doors. The relic piece ends the part on Fen23, where
// Level3 starts.
std::vector<pilot::Stretch> TheSecondPiece() {
    using pilot::Act;
    // A single stretch runs from the level's hole to its relic piece.
    return {
        {"the second level to its relic piece, and the bow",
         {
             {Act::Reach, "Level2", 0, 0, "the second level's hole"},
             {Act::Reach, "L2-2", 0, 0, "east"},
             {Act::Beat, "L2-2", 0, 0, "the room that shuts on entry, and the Ossifar with the key"},
             {Act::Take, "L2-2", 0, 0, "the Ossifar's key"},
             {Act::Reach, "L2-3", 0, 0, "north, into the dark"},
             {Act::Take, "L2-3", 0, 0, "the key"},
             {Act::Reach, "L2-4", 0, 0, "through the locked door"},
             {Act::Beat, "L2-4", 0, 0, "the room that shuts on entry"},
             {Act::Push, "L2-4", S, 0, "the block onto the switch"},
             {Act::Reach, "L2-C1", 0, 0, "the stairs the switch bared"},
             {Act::Take, "L2-C1", 0, 0, "the bow"},
             {Act::Reach, "L2-4", 0, 0, "back up"},
             {Act::Push, "L2-4", S, 0, "the block onto the switch again, to open the doors"},
             {Act::Reach, "L2-5", 0, 0, "west"},
             {Act::Reach, "L2-6", 0, 0, "through the locked door"},
             {Act::Reach, "L2-7", 0, 0, "east"},
             {Act::Beat, "L2-7", 0, 0, "the level's boss, an eye ringed by satellites"},
             {Act::Take, "L2-7", 0, 0, "the heart the boss leaves"},
             {Act::Reach, "L2-8", 0, 0, "east"},
             {Act::Take, "Fen23", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
