// From the fourth relic piece to the fifth.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kBombs = 2;  // the bombs' place in the item panel

}  // namespace

std::vector<Stretch> TheFifthPiece() {
    return {
        // Pending: Dune74 lies in the desert's south-east, whose only way in from the rest of the world
        // is Dune64's gap in the rock, which the hungry Grumb walls off from the top of the screen down
        // to his feet until the food of shop 2 (Coast46, behind the tree a candle burns) lies below him.
        // Not played yet: the hero should come in from Lake54 below the rock (Dune64's west side under
        // row 8), lay the food (item 6) facing north under the Grumb, and go up through the gap.
        // The food costs 60 coins and the hero leaves the fourth level with none. The fourth level's
        // dark room L4-4 (never counted cleared, so its foes always come back; its skeletons and wisps
        // drop the most coins) gives some 25 coins in 350 s of play, and its wisps and the fights wear
        // him down to death before 60: a quicker or safer place to farm is still to be found.
        {"from the fourth level's entrance to the fifth's: the food for the hungry Grumb",
         {
             {Do::Enter, "L4", 12, 4, "the fourth level, where foes come back"},
             {Do::Rush, "L4-2", N, 0, "north"},
             {Do::Rush, "L4-4", E, 0, "east, into the dark"},
             {Do::Farm, "L4-4", W, 60, "coins for the food"},
         },
         true},
        // Played from Dune74 it reaches the relic piece in nine runs of ten. The rooms whose statues fire
        // all the time (L5-2 with its blue wizard and worm, L5-5 once beaten) are crossed without dodging;
        // the drops are gathered after each fight, not chased in it; pending while the way here is.
        {"the fifth level: its keys, bombs, the flute and the boss, to its relic piece",
         {
             {Do::Enter, "L5", 12, 4, "the fifth level's hole"},
             {Do::Rush, "L5-2", N, 0, "north"},
             {Do::Rush, "L5-3", W, 0, "west"},
             {Do::Beat, "L5-3", 0, 0, "the room that shuts on entry, for the key it hides"},
             {Do::Gather, "L5-3", 0, 0, "the key the cleared room shows, and what the foes left"},
             {Do::Rush, "L5-2", E, 0, "back east"},
             {Do::Rush, "L5-7", N, 0, "through the locked door"},
             {Do::Rush, "L5-5", W, 0, "west"},
             {Do::Beat, "L5-5", 1, 0, "its foes, for the bombs it hides"},
             {Do::Gather, "L5-5", 0, 0, "the bombs the cleared room shows, and what the foes left"},
             {Do::Leave, "L5-6", W, 0, "west"},
             {Do::Beat, "L5-6", 1, 0, "its foes, before he stands on the ladder"},
             {Do::Gather, "L5-6", 0, 0, "what its foes left, before the ladder: one by the water would hold him"},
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
             {Do::Gather, "L5-11", 0, 0, "the heart container the boss leaves"},
             {Do::Leave, "L5-12", E, 0, "east"},
             {Do::Enter, "Dune74", 6, 3, "the relic piece, which carries him back up"},
         },
         true},
    };
}

}  // namespace playthrough
