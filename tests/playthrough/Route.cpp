/*
 * Lays out the route's opening part and the table of the parts after it. StartToTheFirstPiece
 * gives the legs from the title screen through the first level. Parts builds, on first call, each
 * later part's goal function, the screen it starts on and the cell changes it needs when played on
 * its own.
 */
#include "playthrough/Route.h"

namespace playthrough {
namespace {

// The key code the two Press legs send at the title screen and the main menu.
constexpr int kEnter = 13;

}  // namespace

// The final Take leaves the hero on Wood41, the screen where Parts' first entry, WayToLevel2,
// begins.
std::vector<pilot::Stretch> StartToTheFirstPiece() {
    using pilot::Act;
    return {
        {"START: the wooden sword and the way to the first level",
         {
             {Act::Press, "", kEnter, 60, "title screen"},
             {Act::Press, "", kEnter, 60, "START in the main menu"},
             {Act::Reach, "Cave32", 0, 0, "the cave by the start"},
             {Act::Take, "Cave32", 0, 0, "the wooden sword"},
             {Act::Reach, "Start32", 0, 0, "out of the cave"},
             {Act::Reach, "Wood31", 0, 0, "north"},
             {Act::Reach, "Wood41", 0, 0, "east"},
             {Act::Reach, "L1", 0, 0, "the first level's hole"},
         }},
        {"the first level to its relic piece",
         {
             {Act::Take, "L1", 0, 0, "the first key"},
             {Act::Reach, "L1-2", 0, 0, "north"},
             {Act::Beat, "L1-2", 0, 0, "the skeletons that shut the doors"},
             {Act::Reach, "L1-3", 0, 0, "west"},
             {Act::Push, "L1-3", E, 0, "the block onto the switch (the room's foes first)"},
             {Act::Reach, "L1-C1", 0, 0, "the stairs the switch bared"},
             {Act::Take, "L1-C1", 0, 0, "the cellar's key"},
             {Act::Reach, "L1-3", 0, 0, "back up"},
             {Act::Push, "L1-3", E, 0, "the block onto the switch again, to open the doors"},
             {Act::Reach, "L1-2", 0, 0, "east"},
             {Act::Reach, "L1-5", 0, 0, "through the locked door"},
             {Act::Beat, "L1-5", 0, 0, "the level's boss"},
             {Act::Take, "L1-5", 0, 0, "the heart the boss leaves: the later levels need it"},
             {Act::Reach, "L1-6", 0, 0, "north"},
             {Act::Take, "Wood41", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

const std::vector<Part>& Parts() {
    // The fifth part feeds the hungry Grumb that walls off Dune64's south-east.
    static const CellChange grumbFed = {"Dune64", 12, 8, 0};
    // Each start zone is where the part before it ends. TheSecondPiece's last Take is on Fen23,
    // where Level3 begins, and TheThirdPiece ends on Crag52, where Level4 begins.
    static const std::vector<Part> parts = {
        {"WayToLevel2", TheWayToTheSecondLevel, "Wood41", {}},
        {"Level2", TheSecondPiece, "Fen23", {}},
        {"Level3", TheThirdPiece, "Fen23", {}},
        {"Level4", TheFourthPiece, "Crag52", {}},
        {"Level5", TheFifthPiece, "Ruin62", {}},
        {"Level6", TheSixthPiece, "Dune74", {grumbFed}},
        {"Level7", TheSeventhPiece, "Isle76", {grumbFed}},
        {"Level8", TheEighthPiece, "Frost11", {grumbFed}},
    };
    return parts;
}

}  // namespace playthrough
