// From the sixth relic piece to the seventh: the heart container under the
// pond the flute dries in Lake53 (the magic sword wants 24 health), the magic
// sword under the desert, a bomb for the rock over the seventh level in the
// frozen north, then the level: its keys, the book, the wand, and the blue
// crab, which only an arrow in its open eye hurts.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

using pilot::kBombs, pilot::kBow, pilot::kFlute;

pilot::Stretch TheHeartUnderThePondAndTheMagicSword() {
    using pilot::Act;
    return {"the heart under the pond and the magic sword",
            {
                {Act::Reach, "Coast66", 0, 0, "west, off the island"},
                {Act::Reach, "Coast56", 0, 0, "over the river on the raft"},
                {Act::Reach, "Coast55", 0, 0, "north"},
                {Act::Reach, "Lake54", 0, 0, "north"},
                {Act::Reach, "Lake53", 0, 0, "north, to the pond"},
                {Act::Select, "", kFlute, 0, "the flute"},
                {Act::Use, "Lake53", N, 300, "the flute played: the pond dries and bares its stairs"},
                {Act::Reach, "Heart2", 0, 0, "the stairs where the pond was"},
                {Act::Take, "Heart2", 0, 0, "the heart container"},
                {Act::Reach, "Lake53", 0, 0, "back up"},
                {Act::Reach, "Lake54", 0, 0, "south"},
                {Act::Reach, "Dune64", 0, 0, "east, where the hungry one stood"},
                {Act::Reach, "Dune74", 0, 0, "east"},
                {Act::Reach, "Dune84", 0, 0, "east"},
                {Act::Reach, "Dune85", 0, 0, "south"},
                {Act::Reach, "Sword3", 0, 0, "the hall under the sand, down a gap one cell wide"},
                {Act::Take, "Sword3", 0, 0, "the magic sword"},
                {Act::Reach, "Dune85", 0, 0, "out of the hall"},
            }};
}

pilot::Stretch BombsAndTheWayToTheSeventhLevel() {
    using pilot::Act;
    return {"bombs, the heart under the rock, and the way to the seventh level",
            {
                {Act::Reach, "Dune84", 0, 0, "north"},
                {Act::Reach, "Dune74", 0, 0, "west"},
                {Act::Reach, "Dune64", 0, 0, "west"},
                {Act::Reach, "Lake54", 0, 0, "west"},
                {Act::Reach, "Vale44", 0, 0, "west"},
                // Bombs for the rock over the level and for the one over a heart
                // on the way: the foes here drop them now and then.
                {Act::Stock, "Vale44", 2, E, "two bombs from the foes here"},
                {Act::Reach, "Lake43", 0, 0, "north round the shop's rock"},
                // It fills his health too, before the frozen north and the level.
                {Act::Walk, "Lake43", 6, 6, "below the rock that hides a heart"},
                {Act::Select, "", kBombs, 0, "the bombs"},
                {Act::Use, "Lake43", N, 240, "the rock blown open: the stairs show a while after the blast"},
                {Act::Reach, "Heart1", 0, 0, "the stairs under the rock"},
                {Act::Take, "Heart1", 0, 0, "the heart container"},
                {Act::Reach, "Lake43", 0, 0, "back up"},
                {Act::Reach, "Vale33", 0, 0, "west"},
                {Act::Reach, "Start32", 0, 0, "north"},
                {Act::Reach, "Fen22", 0, 0, "west"},
                {Act::Reach, "Frost21", 0, 0, "north"},
                {Act::Reach, "Frost11", 0, 0, "west"},
                // Its foes would knock him off his place while the bomb is laid.
                {Act::Beat, "Frost11", 0, 0, "the foes by the rock"},
                {Act::Walk, "Frost11", 8, 5, "below the rock over the level"},
                {Act::Select, "", kBombs, 0, "the bombs"},
                // The hole shows a while after the blast.
                {Act::Use, "Frost11", N, 240, "the rock blown open"},
                {Act::Reach, "L7", 0, 0, "the seventh level's hole"},
            }};
}

pilot::Stretch TheSeventhLevel() {
    using pilot::Act;
    return {"the seventh level to its relic piece",
            {
                {Act::Beat, "L7", 0, 0, "the first room's wizards and ghost: it is crossed four times"},
                {Act::Reach, "L7-2", 0, 0, "west"},
                {Act::Take, "L7-2", 0, 0, "the key"},
                {Act::Reach, "L7", 0, 0, "back east"},
                {Act::Reach, "L7-3", 0, 0, "east, into the room that shuts on entry"},
                {Act::Beat, "L7-3", 0, 0, "its foes: the key shows once they are beaten"},
                {Act::Take, "L7-3", 0, 0, "the key"},
                {Act::Reach, "L7-4", 0, 0, "east, into the dark room"},
                {Act::Take, "L7-4", 0, 0, "the book, over the water channel on the ladder"},
                {Act::Reach, "L7-3", 0, 0, "back west, over the water again"},
                {Act::Reach, "L7", 0, 0, "west"},
                {Act::Reach, "L7-6", 0, 0, "north, through the locked door"},
                {Act::Reach, "L7-5", 0, 0, "west, into the room that shuts on entry"},
                {Act::Beat, "L7-5", 0, 0, "its foes: the block moves only once they are beaten"},
                {Act::Push, "L7-5", W, 0, "the block: the doors open and the stairs show"},
                {Act::Reach, "L7-C1", 0, 0, "the stairs the block bared"},
                {Act::Take, "L7-C1", 0, 0, "the wand"},
                {Act::Reach, "L7-5", 0, 0, "back up: the block is back in its place and the doors shut"},
                {Act::Beat, "L7-5", 0, 0, "its foes, if they came back"},
                {Act::Push, "L7-5", W, 0, "the block again, to open the doors"},
                {Act::Reach, "L7-6", 0, 0, "east"},
                {Act::Reach, "L7-9", 0, 0, "north"},
                {Act::Reach, "L7-8", 0, 0, "west"},
                {Act::Take, "L7-8", 0, 0, "the key"},
                {Act::Reach, "L7-11", 0, 0, "north"},
                {Act::Reach, "L7-12", 0, 0, "east"},
                {Act::Reach, "L7-14", 0, 0, "north, through the locked door"},
                {Act::Select, "", kBow, 0, "the bow, for the crab"},
                {Act::Reach, "L7-15", 0, 0, "east, through the locked door, to the crab"},
                {Act::Beat, "L7-15", 0, 0, "the blue crab: arrows into its open eye"},
                {Act::Take, "L7-15", 0, 0, "the heart it leaves"},
                {Act::Reach, "L7-16", 0, 0, "east"},
                {Act::Take, "Frost11", 0, 0, "the relic piece, which carries him back up"},
            }};
}

}  // namespace

std::vector<pilot::Stretch> TheSeventhPiece() {
    return {TheHeartUnderThePondAndTheMagicSword(), BombsAndTheWayToTheSeventhLevel(), TheSeventhLevel()};
}

}  // namespace playthrough
