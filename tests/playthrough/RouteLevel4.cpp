// From the third relic piece to the fourth.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kBowItem = 3;  // its place in the item panel

}  // namespace

std::vector<Stretch> TheFourthPiece() {
    return {
        {"the way to the fourth level",
         {
             {Do::Leave, "Ruin62", E, 0, "east"},
             {Do::Enter, "L4", 12, 4, "the fourth level's door"},
         }},
        {"the fourth level's ladder",
         {
             {Do::Clear, "L4", 1, 0, "the entrance's foes, and what they leave"},
             {Do::Leave, "L4-2", N, 0, "north"},
             {Do::Run, "L4-3", W, 0, "west, past its foes"},
             {Do::Hunt, "L4-3", 0, 0, "the room that shuts on entry"},
             {Do::L4Sweep, "L4-3", 0, 0, "the key its beaten foes bare, and what they left"},
             {Do::Leave, "L4-6", N, 0, "north"},
             {Do::Clear, "L4-6", 1, 0, "its foes, which hold the push block"},
             {Do::Walk, "L4-6", 3, 4, "below the push block"},
             {Do::Push, "L4-6", N, 40, "the block onto the switch"},
             {Do::Enter, "L4-C1", 10, 2, "the stairs the switch bared"},
             {Do::Walk, "L4-C1", 12, 7, "the ladder"},
             {Do::Leave, "L4-6", S, 0, "back up"},
             {Do::Walk, "L4-6", 3, 4, "below the push block, which is back in its place"},
             {Do::Push, "L4-6", N, 40, "the block onto the switch again, to open the door"},
             {Do::Leave, "L4-3", S, 0, "south"},
             {Do::Leave, "L4-2", E, 0, "east"},
         }},
        {"the fourth level to its relic piece",
         {
             {Do::Run, "L4-5", N, 0, "through the locked door, past its foes"},
             {Do::Hunt, "L4-5", 0, 25, "its spiders, ghost and skeletons, for money"},
             {Do::L4Sweep, "L4-5", 0, 0, "what they left"},
             {Do::Leave, "L4-7", E, 0, "east"},
             {Do::Hunt, "L4-7", 0, 25, "its ghosts, for the money the boss's arrows cost"},
             {Do::L4Sweep, "L4-7", 0, 0, "what they left"},
             {Do::L4Wade, "L4-7", E, 10, "over the water on the ladder"},
             {Do::Leave, "L4-8", E, 0, "east"},
             {Do::Hunt, "L4-8", 0, 0, "the room that shuts on entry"},
             {Do::L4Sweep, "L4-8", 0, 0, "the key its beaten foes bare, and what they left"},
             {Do::Leave, "L4-9", N, 0, "north"},
             {Do::L4Bolt, "L4-10", W, 0, "through the locked door, the shortest way past its foes"},
             {Do::Select, "L4-10", 3, 0, "the bow: arrows keep him off the plant's heads"},
             {Do::L4Volley, "L4-10", 0, 0, "the level's boss, with arrows from afar while the money lasts"},
             {Do::Hunt, "L4-10", 0, 0, "what is left of it, with the sword"},
             {Do::L4Sweep, "L4-10", 0, 0, "the heart container the boss leaves, and what else lies there"},
             {Do::Leave, "L4-11", W, 0, "west"},
             {Do::Enter, "Ruin62", 6, 3, "the relic piece, which carries him back up"},
         }},
    };
}

std::vector<pilot::Stretch> TheFourthPieceGoals() {
    using pilot::Act;
    return {
        {"the way to the fourth level",
         {
             {Act::Reach, "Ruin62", 0, 0, "east"},
             {Act::Reach, "L4", 0, 0, "the fourth level's door"},
         }},
        {"the fourth level's ladder",
         {
             {Act::Reach, "L4-2", 0, 0, "north"},
             {Act::Reach, "L4-3", 0, 0, "west"},
             {Act::Beat, "L4-3", 0, 0, "the room that shuts on entry"},
             {Act::Take, "L4-3", 0, 0, "the key its beaten foes bare"},
             {Act::Reach, "L4-6", 0, 0, "north"},
             {Act::Beat, "L4-6", 0, 0, "its foes, which hold the push block"},
             {Act::Push, "L4-6", N, 0, "the block onto the switch"},
             {Act::Reach, "L4-C1", 0, 0, "the stairs the switch bared"},
             {Act::Take, "L4-C1", 0, 0, "the ladder"},
             {Act::Reach, "L4-6", 0, 0, "back up"},
             {Act::Push, "L4-6", N, 0, "the block onto the switch again, to open the door"},
             {Act::Reach, "L4-3", 0, 0, "south"},
             {Act::Reach, "L4-2", 0, 0, "east"},
         }},
        {"the fourth level to its relic piece",
         {
             {Act::Reach, "L4-5", 0, 0, "through the locked door"},
             {Act::Beat, "L4-5", 0, 0, "its foes, for the money the boss's arrows cost"},
             {Act::Reach, "L4-7", 0, 0, "east"},
             {Act::Reach, "L4-8", 0, 0, "east, over the water on the ladder"},
             {Act::Beat, "L4-8", 0, 0, "the room that shuts on entry"},
             {Act::Take, "L4-8", 0, 0, "the key its beaten foes bare"},
             {Act::Reach, "L4-9", 0, 0, "north"},
             {Act::Reach, "L4-10", 0, 0, "through the locked door"},
             {Act::Select, "L4-10", kBowItem, 0, "the bow: arrows keep him off the plant's heads"},
             {Act::Beat, "L4-10", pilot::kFromAfar, 0, "the level's boss, from afar while there is money for arrows"},
             {Act::Take, "L4-10", 0, 0, "the heart container the boss leaves"},
             {Act::Reach, "L4-11", 0, 0, "west"},
             {Act::Take, "Ruin62", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
