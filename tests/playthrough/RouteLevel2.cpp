// The second level, from its entrance screen to its relic piece.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;

}  // namespace

std::vector<Stretch> TheSecondPiece() {
    return {
        // With the white sword and the blue ring the ghosts of L2-4 cost him a few half hearts. The
        // boss's eight satellites (4 health each, a touch is two hearts) circle its eye too fast to
        // step up to: he meets them with the sword from just outside their ring, then the eye.
        {"the second level to its relic piece, and the bow",
         {
             {Do::Enter, "Level2", 12, 5, "the second level's hole"},
             {Do::Leave, "L2-2", E, 0, "east"},
             {Do::Clear, "L2-2", 1, 0, "the room that shuts on entry, and the Ossifar with the key"},
             {Do::Collect, "L2-2", 0, 0, "the Ossifar's key"},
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
             {Do::Leave, "L2-6", N, 0, "through the locked door"},
             {Do::Leave, "L2-7", E, 0, "east"},
             {Do::Ring, "L2-7", 0, 0, "the level's boss: its satellites met with the sword outside their ring, then its eye"},
             {Do::Collect, "L2-7", 0, 0, "the heart the boss leaves"},
             {Do::Leave, "L2-8", E, 0, "east"},
             {Do::Enter, "Fen23", 7, 4, "the relic piece, which carries him back up"},
         }},
    };
}

// The same as goals for the pilot.
std::vector<pilot::Stretch> TheSecondPieceGoals() {
    using pilot::Act;
    constexpr int S = 3;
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
