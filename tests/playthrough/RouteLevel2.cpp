// The second level, from its entrance screen to its relic piece.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;

}  // namespace

std::vector<Stretch> TheSecondPiece() {
    return {
        // Pending: he reaches it at full health now, but the wooden sword is too weak for the ghosts
        // (9 health, one point a swing, not thrown back): L2-2 costs him about a heart and the four
        // foes of L2-4, which shuts behind him, wear down the rest. Before this level he needs the
        // white sword (a bomb for Lake43's rock and its heart container, then Frost12), or more
        // hearts than its rooms leave; the boss of L2-7 then wants ~25 coins for arrows.
        {"the second level to its relic piece, and the bow",
         {
             {Do::Leave, "L2-2", E, 0, "east"},
             {Do::Clear, "L2-2", 1, 0, "the room that shuts on entry, and the Ossifar with the key"},
             {Do::Take, "L2-2", 0, 0, "the Ossifar's key"},
             {Do::Leave, "L2-3", N, 0, "north, into the dark"},
             {Do::Walk, "L2-3", 5, 4, "the key"},
             {Do::Leave, "L2-4", W, 0, "through the locked door"},
             {Do::Clear, "L2-4", 1, 0, "the room that shuts on entry"},
             {Do::Walk, "L2-4", 10, 2, "above the push block"},
             {Do::Push, "L2-4", S, 40, "the block onto the switch"},
             {Do::Enter, "L2-C1", 3, 2, "the stairs the switch bared"},
             {Do::Walk, "L2-C1", 12, 7, "the bow"},
             {Do::Leave, "L2-4", S, 0, "back up"},
             {Do::Walk, "L2-4", 10, 2, "above the push block, which is back in its place"},
             {Do::Push, "L2-4", S, 40, "the block onto the switch again, to open the doors"},
             {Do::Leave, "L2-5", W, 0, "west"},
             {Do::Clear, "L2-5", 1, 0, "its foes, for the hearts they leave"},
             {Do::Leave, "L2-6", N, 0, "through the locked door"},
             {Do::Select, "", 3, 0, "the bow, for the boss's satellites"},
             {Do::Leave, "L2-7", E, 0, "east"},
             {Do::Clear, "L2-7", 2, 0, "the level's boss: its satellites shot from out of their reach"},
             {Do::Take, "L2-7", 0, 0, "the heart the boss leaves"},
             {Do::Leave, "L2-8", E, 0, "east"},
             {Do::Enter, "Fen23", 7, 4, "the relic piece, which carries him back up"},
         },
         true},
    };
}

}  // namespace playthrough
