// From the fifth relic piece to the sixth: across the raft dock to the
// island, its heart container, and the sixth level.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

using pilot::kCandle, pilot::kFlute;

}  // namespace

// Builds two stretches. The first ends on L6 after the foes on Isle76 are beaten. The second goes
// round through L6-6 because the only key for L6-13's locked door shows there once the block has
// been pushed a second time. The red candle must come from L6-C1 before the Select of kCandle. The
// flute is selected before entering L6-13. The Use with N and 30 splits the boss, and the candle
// then burns the small ones. The final Take names Isle76, where the relic piece brings him back.
std::vector<pilot::Stretch> TheSixthPiece() {
    using pilot::Act;
    // The Walk to 21, 6 in Coast56 must come before Reach Coast66. At other rows the way east is
    // shut and the screen sends him back. The Beat on Isle76 comes before Reach L6, so that those
    // foes cannot push him through the door early.
    return {
        {"the way to the sixth level, and the heart container under the island",
         {
             {Act::Reach, "Dune64", 0, 0, "west"},
             {Act::Reach, "Lake54", 0, 0, "west, where the hungry one stood"},
             {Act::Reach, "Coast55", 0, 0, "south"},
             {Act::Reach, "Coast56", 0, 0, "south"},
             // Further north the way east is shut on the far side and the screen hands him straight back.
             {Act::Walk, "Coast56", 21, 6, "in line with the open way east"},
             {Act::Reach, "Coast66", 0, 0, "east"},
             {Act::Reach, "Isle76", 0, 0, "east, onto the island (the raft across the channel)"},
             {Act::Reach, "Isle86", 0, 0, "east"},
             {Act::Reach, "Heart4", 0, 0, "the cave under the island"},
             {Act::Take, "Heart4", 0, 0, "the heart container"},
             {Act::Reach, "Isle86", 0, 0, "out of the cave"},
             {Act::Reach, "Isle76", 0, 0, "west"},
             {Act::Beat, "Isle76", 0, 0, "the foes by the sixth level's door, which would walk him into it"},
             {Act::Reach, "L6", 0, 0, "the sixth level's door"},
         }},
        {"the sixth level to its relic piece",
         {
             // Round by the water room: the one key the boss's door wants lies in the room that shuts.
             {Act::Reach, "L6-2", 0, 0, "north, past the statues' fire"},
             {Act::Reach, "L6-3", 0, 0, "east"},
             {Act::Reach, "L6-11", 0, 0, "north"},
             {Act::Reach, "L6-10", 0, 0, "west over the water on the ladder, into the dark"},
             {Act::Reach, "L6-8", 0, 0, "west"},
             {Act::Reach, "L6-9", 0, 0, "west"},
             {Act::Reach, "L6-6", 0, 0, "south, into the room that shuts"},
             {Act::Beat, "L6-6", 0, 0, "its foes, to the last: the push block moves only then"},
             {Act::Push, "L6-6", S, 0, "the block onto the switch"},
             {Act::Reach, "L6-C1", 0, 0, "the stairs the switch bared"},
             {Act::Take, "L6-C1", 0, 0, "the red candle"},
             {Act::Reach, "L6-6", 0, 0, "back up"},
             {Act::Push, "L6-6", S, 0, "the block onto the switch again, to open the doors"},
             {Act::Take, "L6-6", 0, 0, "the key the open room shows"},
             {Act::Reach, "L6-9", 0, 0, "north"},
             {Act::Reach, "L6-8", 0, 0, "east"},
             {Act::Select, "", kFlute, 0, "the flute, which splits the boss"},
             {Act::Reach, "L6-13", 0, 0, "through the locked door"},
             {Act::Walk, "L6-13", 6, 7, "in from the doorway, where the keys do nothing yet"},
             {Act::Use, "L6-13", N, 30, "the flute: the boss splits into small ones"},
             {Act::Select, "", kCandle, 0, "the red candle, whose flames burn the small ones"},
             {Act::Beat, "L6-13", 0, 0, "the small ones"},
             {Act::Take, "L6-13", 0, 0, "the heart container the boss leaves"},
             {Act::Reach, "L6-14", 0, 0, "east, through the shutter the fight opened"},
             {Act::Take, "Isle76", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
