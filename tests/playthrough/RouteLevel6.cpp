// From the fifth relic piece to the sixth: across the raft dock to the
// island, its heart container, and the sixth level.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kCandle = 4, kFlute = 5;  // their places in the item panel

}  // namespace

std::vector<pilot::Stretch> TheSixthPieceGoals() {
    using pilot::Act;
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

std::vector<Stretch> TheSixthPiece() {
    return {
        {"the way to the sixth level, and the heart container under the island",
         {
             {Do::Run, "Dune64", W, 0, "west"},
             {Do::Run, "Lake54", W, 0, "west, where the hungry one stood"},
             {Do::Run, "Coast55", S, 0, "south"},
             {Do::Run, "Coast56", S, 0, "south"},
             // Row 6 is open on both sides of the edge: further north the way in is shut and the
             // screen hands him straight back.
             {Do::Walk, "Coast56", 21, 6, "in line with the way east"},
             {Do::Run, "Coast66", E, 0, "east"},
             {Do::Walk, "Coast66", 8, 7, "the raft dock's shore end"},
             {Do::Ride, "Coast66", E, 0, "the raft across the channel"},
             {Do::Leave, "Isle76", E, 0, "east, onto the island"},
             {Do::Leave, "Isle86", E, 0, "east"},
             {Do::Enter, "Heart4", 12, 5, "the cave under the island"},
             {Do::Walk, "Heart4", 12, 6, "the heart container"},
             {Do::Leave, "Isle86", S, 0, "out of the cave"},
             {Do::Leave, "Isle76", W, 0, "west"},
             // Foes left by the door walk him into it or pin him to the house's corner.
             {Do::Rout, "Isle76", 0, 1, "the foes by the sixth level's door"},
             {Do::L6Gather, "Isle76", 0, 600, "what they left, a coin by the screen's edge too"},
             // From the west: stepping east he stops nearer the doorway's middle than from the east.
             {Do::L6Stride, "Isle76", 11, 6, "west of the sixth level's door"},
             {Do::Enter, "L6", 12, 5, "the sixth level's door"},
         },
         false},
        {"the sixth level to its relic piece",
         {
             // Round by the water room: the one key the boss's door wants lies in the room that shuts.
             {Do::Run, "L6-2", N, 0, "north, past the statues' fire"},
             {Do::Leave, "L6-3", E, 0, "east"},
             {Do::Leave, "L6-11", N, 0, "north"},
             {Do::Walk, "L6-11", 4, 4, "beside the water, across from the west door"},
             {Do::Ford, "L6-10", W, 3, "over the water on the ladder, west into the dark"},
             {Do::Leave, "L6-8", W, 0, "west"},
             {Do::Leave, "L6-9", W, 0, "west"},
             {Do::Leave, "L6-6", S, 0, "south, into the room that shuts"},
             {Do::Rout, "L6-6", 0, 0, "its foes, to the last: the push block moves only then"},
             {Do::Walk, "L6-6", 3, 4, "above the push block"},
             {Do::Push, "L6-6", S, 40, "the block onto the switch"},
             {Do::Enter, "L6-C1", 9, 2, "the stairs the switch bared"},
             {Do::Walk, "L6-C1", 12, 4, "the red candle"},
             {Do::Leave, "L6-6", S, 0, "back up"},
             {Do::Walk, "L6-6", 3, 4, "above the push block, which is back in its place"},
             {Do::Push, "L6-6", S, 40, "the block onto the switch again, to open the doors"},
             {Do::Take, "L6-6", 0, 0, "the key the open room shows"},
             {Do::Leave, "L6-9", N, 0, "north"},
             {Do::Leave, "L6-8", E, 0, "east"},
             {Do::Select, "", kFlute, 0, "the flute, which splits the boss"},
             {Do::Leave, "L6-13", N, 0, "through the locked door"},
             {Do::Walk, "L6-13", 6, 7, "in from the doorway, where the keys do nothing yet"},
             {Do::Use, "L6-13", N, 30, "the flute: the boss splits into small ones"},
             {Do::Select, "", kCandle, 0, "the red candle, whose flames burn the small ones"},
             {Do::L6Sortie, "L6-13", N, 0, "the small ones, from the doorway"},
             {Do::Take, "L6-13", 0, 0, "the heart container the boss leaves"},
             {Do::Leave, "L6-14", E, 0, "east, through the shutter the fight opened"},
             {Do::Enter, "Isle76", 6, 3, "the relic piece, which carries him back up"},
         },
         false},
    };
}

}  // namespace playthrough
