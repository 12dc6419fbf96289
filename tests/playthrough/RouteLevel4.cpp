// From the third relic piece to the fourth.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

// The Select step in L4-10 passes this number, so the bow is the item in hand before the boss Beat
// that uses pilot::kFromAfar. If the bow's place in the panel moves, this number must move with
// it.
constexpr int kBowItem = 3;  // its place in the item panel

}  // namespace

// Builds three stretches that run in order. The ladder taken in L4-C1 is needed for the crossing
// to L4-8 in the last stretch. The key from L4-3 is spent on L4-5's locked door, and the key from
// L4-8 is spent on L4-10's. The block in L4-6 is pushed north twice: once to bare the stairs, and
// again after coming back up to open the door.
std::vector<pilot::Stretch> TheFourthPiece() {
    using pilot::Act;
    // The last Take names Ruin62 rather than an L4 room, because taking the relic piece returns
    // him to that screen. That is also where TheFifthPiece's second stretch begins.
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
