#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int kEnter = 13;
constexpr int N = 1, E = 2, S = 3, W = 4;

}  // namespace

std::vector<Stretch> StartToTheFirstPiece() {
    const std::vector<Stretch> route = {
        {"START: the wooden sword and the way to the first level",
         {
             {Do::Press, "", kEnter, 60, "title screen"},
             {Do::Press, "", kEnter, 60, "START in the main menu"},
             {Do::Enter, "Cave32", 6, 5, "the cave by the start"},
             {Do::Walk, "Cave32", 12, 6, "the wooden sword"},
             {Do::Leave, "Start32", S, 0, "out of the cave"},
             {Do::Leave, "Wood31", N, 0, "north"},
             {Do::Leave, "Wood41", E, 0, "east"},
             {Do::Enter, "L1", 12, 4, "the first level's hole"},
         }},
        {"the first level to its relic piece",
         {
             {Do::Walk, "L1", 7, 4, "the first key"},
             {Do::Leave, "L1-2", N, 0, "north"},
             {Do::Clear, "L1-2", 0, 0, "the skeletons that shut the doors"},
             {Do::Leave, "L1-3", W, 0, "west"},
             {Do::Clear, "L1-3", 0, 0, "the room that shuts on entry"},
             {Do::Walk, "L1-3", 7, 4, "behind the push block"},
             {Do::Push, "L1-3", E, 40, "the block onto the switch"},
             {Do::Enter, "L1-C1", 3, 3, "the stairs the switch bared"},
             {Do::Walk, "L1-C1", 12, 7, "the cellar's key"},
             {Do::Leave, "L1-3", S, 0, "back up"},
             {Do::Walk, "L1-3", 7, 4, "behind the push block, which is back in its place"},
             {Do::Push, "L1-3", E, 40, "the block onto the switch again, to open the doors"},
             {Do::Leave, "L1-2", E, 0, "east"},
             {Do::Leave, "L1-5", N, 0, "through the locked door"},
             {Do::Clear, "L1-5", 0, 0, "the level's boss"},
             {Do::Take, "L1-5", 0, 0, "the heart the boss leaves: the later levels need it"},
             {Do::Leave, "L1-6", N, 0, "north"},
             {Do::Enter, "Wood41", 7, 3, "the relic piece, which carries him back up"},
         }},
    };
    return route;
}

const std::vector<Part>& Parts() {
    // The fifth part feeds the hungry Grumb that walls off Dune64's south-east.
    static const CellChange grumbFed = {"Dune64", 12, 8, 0};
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
