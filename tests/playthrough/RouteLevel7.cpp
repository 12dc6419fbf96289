// From the sixth relic piece to the seventh: the heart container under the
// pond the flute dries in Lake53 (the magic sword wants 24 health), the magic
// sword under the desert, a bomb for the rock over the seventh level in the
// frozen north, then the level: its keys, the book, the wand, and the blue
// crab, which only an arrow in its open eye hurts.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kBombs = 2, kBow = 3, kFlute = 5;
constexpr int kBombPrice = 20;  // at the shop in Vale34

}  // namespace

std::vector<Stretch> TheSeventhPiece() {
    return {
        {"the heart under the pond and the magic sword",
         {
             {Do::Leave, "Coast66", W, 0, "west, off the island"},
             {Do::Walk, "Coast66", 16, 7, "beside the raft's dock"},
             {Do::Push, "Coast66", W, 150, "onto the dock: the raft carries him over the river"},
             {Do::Leave, "Coast56", W, 0, "west"},
             {Do::Leave, "Coast55", N, 0, "north"},
             {Do::Leave, "Lake54", N, 0, "north"},
             {Do::Leave, "Lake53", N, 0, "north, to the pond"},
             {Do::Select, "", kFlute, 0, "the flute"},
             {Do::Use, "Lake53", N, 300, "the flute played: the pond dries and bares its stairs"},
             {Do::Enter, "Heart2", 15, 5, "the stairs where the pond was"},
             {Do::Walk, "Heart2", 5, 3, "the heart container"},
             {Do::Leave, "Lake53", S, 0, "back up"},
             {Do::Leave, "Lake54", S, 0, "south"},
             {Do::Leave, "Dune64", E, 0, "east, where the hungry one stood"},
             {Do::Leave, "Dune74", E, 0, "east"},
             {Do::Leave, "Dune84", E, 0, "east"},
             {Do::Leave, "Dune85", S, 0, "south"},
             // The way down to the hall is a gap one cell wide, in line
             // with the rock west of the way in: along that rock he goes
             // through it without catching its corners.
             {Do::Walk, "Dune85", 9, 2, "above the gap"},
             {Do::Push, "Dune85", W, 15, "against the rock to the west, in line with the gap"},
             {Do::Push, "Dune85", S, 60, "down through the gap"},
             {Do::Enter, "Sword3", 12, 4, "the hall under the sand"},
             {Do::Walk, "Sword3", 12, 3, "the magic sword"},
             {Do::Leave, "Dune85", S, 0, "out of the hall"},
         },
         false},
        {"the way to the seventh level",
         {
             // Up against the rock over the hall's door, then west along it
             // to the rock in line with the gap north.
             {Do::Walk, "Dune85", 11, 5, "beside the hall's door"},
             {Do::Push, "Dune85", N, 15, "against the rock above"},
             {Do::Push, "Dune85", W, 30, "west along it, below the gap"},
             {Do::Leave, "Dune84", N, 0, "north"},
             {Do::Leave, "Dune74", W, 0, "west"},
             {Do::Leave, "Dune64", W, 0, "west"},
             {Do::Leave, "Lake54", W, 0, "west"},
             {Do::Leave, "Vale44", W, 0, "west"},
             // The foes leave bombs now and then; else the shop sells one.
             {Do::SkipWithBombs, "", 1, 0, "no money gathered while he holds a bomb"},
             {Do::EarnBomb, "Vale44", kBombPrice, E, "a bomb, or a bomb's price, from the foes here"},
             {Do::SkipWithBombs, "", 5, 0, "no shop while he holds a bomb"},
             {Do::Leave, "Vale34", W, 0, "west"},
             {Do::Enter, "Shop1", 12, 4, "the shop"},
             {Do::Buy, "Shop1", 2, 0, "a bomb"},
             {Do::Leave, "Vale34", S, 0, "out of the shop"},
             {Do::Leave, "Vale44", E, 0, "back east"},
             // A second bomb, for the heart under the rock north of here.
             {Do::L7EarnBombs, "Vale44", 2, E, "a second bomb from the foes here"},
             // North round the shop's rock: its way north bends between trees.
             {Do::Leave, "Lake43", N, 0, "north"},
             // With a bomb to spare, the heart container under the rock here:
             // it fills his health too, before the frozen north and the level.
             {Do::SkipUnlessBombs, "", 6, 2, "the heart under the rock, with a bomb to spare"},
             {Do::Walk, "Lake43", 6, 6, "below the bombable rock"},
             {Do::Select, "", kBombs, 0, "the bombs"},
             {Do::Use, "Lake43", N, 120, "the rock blown open"},
             {Do::Enter, "Heart1", 6, 5, "the stairs under the rock"},
             {Do::Walk, "Heart1", 17, 4, "the heart container"},
             {Do::Leave, "Lake43", S, 0, "back up"},
             {Do::Leave, "Vale33", W, 0, "west"},
             {Do::Leave, "Start32", N, 0, "north"},
             {Do::Leave, "Fen22", W, 0, "west"},
             {Do::Leave, "Frost21", N, 0, "north"},
             {Do::Leave, "Frost11", W, 0, "west"},
             // Its foes would knock him off his place while the bomb is laid.
             {Do::Skirmish, "Frost11", 0, 20 * 60, "the foes by the rock"},
             {Do::Walk, "Frost11", 8, 5, "below the bombable rock"},
             {Do::Select, "", kBombs, 0, "the bombs"},
             {Do::Use, "Frost11", N, 120, "the rock blown open"},
             {Do::Enter, "L7", 8, 4, "the seventh level's hole"},
         },
         false},
        {"the seventh level to its relic piece",
         {
             // The first room is crossed four times: its foes are beaten once,
             // and it stays empty while he goes to and fro.
             {Do::L7Wizards, "L7", 6, 4, "the first room's wizards and ghost"},
             // The wizards here strike from afar and come back: he dashes
             // through, along the room's open middle row.
             {Do::Dash, "L7-2", W, 0, "west"},
             {Do::Walk, "L7-2", 6, 4, "the key"},
             {Do::Leave, "L7", E, 0, "back east"},
             {Do::Dash, "L7-3", E, 0, "east, into the room that shuts on entry"},
             {Do::L7Blade, "L7-3", 0, 120, "its foes: the key shows once they are beaten"},
             {Do::Reach, "L7-3", 7, 4, "the key"},
             {Do::Dash, "L7-4", E, 0, "east, into the dark room"},
             {Do::L7Cross, "L7-4", E, 7, "over the water channel on the ladder"},
             {Do::L7Beyond, "L7-4", 10, 4, "the book"},
             {Do::L7Cross, "L7-4", W, 7, "back over it"},
             {Do::Leave, "L7-3", W, 0, "west"},
             {Do::Dash, "L7", W, 0, "west"},
             {Do::Run, "L7-6", N, 0, "north, through the locked door"},
             {Do::Leave, "L7-5", W, 0, "west, into the room that shuts on entry"},
             {Do::L7Wizards, "L7-5", 7, 4, "its foes: the block moves only once they are beaten"},
             {Do::L7Headlong, "L7-5", 3, 6, "east of the push block, under the statues' fire"},
             {Do::L7Shove, "L7-5", W, 600, "the block: the doors open and the stairs show"},
             {Do::Enter, "L7-C1", 7, 2, "the stairs the block bared"},
             {Do::Walk, "L7-C1", 12, 6, "the wand"},
             {Do::Leave, "L7-5", S, 0, "back up"},
             // Back up, the block is in its place again and the doors shut.
             {Do::L7Wizards, "L7-5", 7, 4, "its foes, if they came back"},
             {Do::L7Headlong, "L7-5", 3, 6, "east of the push block, under the statues' fire"},
             {Do::L7Shove, "L7-5", W, 600, "the block again, to open the doors"},
             {Do::Dash, "L7-6", E, 0, "east"},
             // From here on he dashes through the rooms: their wizards,
             // statues and ghosts would cost him more than he has.
             {Do::Dash, "L7-9", N, 0, "north"},
             {Do::Dash, "L7-8", W, 0, "west"},
             {Do::Walk, "L7-8", 7, 6, "the key"},
             {Do::Dash, "L7-11", N, 0, "north"},
             {Do::Dash, "L7-12", E, 0, "east"},
             {Do::Dash, "L7-14", N, 0, "north, through the locked door"},
             {Do::Select, "", kBow, 0, "the bow, for the crab"},
             {Do::Leave, "L7-15", E, 0, "east, through the locked door, to the crab"},
             {Do::Snipe, "L7-15", 0, 0, "the blue crab: arrows into its open eye, from below"},
             {Do::Take, "L7-15", 0, 0, "the heart it leaves"},
             {Do::Leave, "L7-16", E, 0, "east"},
             {Do::Enter, "Frost11", 7, 4, "the relic piece, which carries him back up"},
         },
         // The level costs him most of his health: the first room's wizards and L7-5's (5 to 15 each), the
         // rooms from L7-6 to the crab, and the crab's room, whose statues fire at him all the while (its
         // doors shut behind him: no waiting in the doorway).
         false},
    };
}

// The same way as goals for the pilot.
std::vector<pilot::Stretch> TheSeventhPieceGoals() {
    using pilot::Act;
    return {
        {"the heart under the pond and the magic sword",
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
         }},
        {"bombs, the heart under the rock, and the way to the seventh level",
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
         }},
        {"the seventh level to its relic piece",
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
         }},
    };
}

}  // namespace playthrough
