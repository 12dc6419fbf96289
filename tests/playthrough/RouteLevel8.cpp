// From the seventh relic piece to the eighth, and on to the last level's stairs.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kFluteItem = 5;  // its place in the item panel

}  // namespace

std::vector<Stretch> TheEighthPiece() {
    return {
        // The heart under the lake the flute dries (Lake53) on the way: the level asks for it.
        {"the way to the eighth level, by the heart under the dried lake",
         {
             {Do::Leave, "Frost21", E, 0, "east"},
             {Do::Leave, "Wood31", E, 0, "east"},
             {Do::Leave, "Wood41", E, 0, "east"},
             {Do::Leave, "Crag51", E, 0, "east"},
             {Do::Leave, "Crag52", S, 0, "south"},
             {Do::Walk, "Crag52", 22, 9, "to the east edge on a row open beyond it: off it he catches on the trees"},
             {Do::Leave, "Ruin62", E, 0, "east"},
             {Do::Leave, "Ruin63", S, 0, "south"},
             {Do::Leave, "Lake53", W, 0, "west, to the lake the flute dries"},
             {Do::Select, "", kFluteItem, 0, "the flute"},
             {Do::Use, "Lake53", N, 400, "the flute, and the lake fades"},
             {Do::Enter, "Heart2", 15, 5, "the stairs the dry lake bared"},
             {Do::Walk, "Heart2", 5, 3, "the heart container"},
             {Do::Leave, "Lake53", S, 0, "out of the cave"},
             {Do::Leave, "Ruin63", E, 0, "east"},
             {Do::Leave, "Ruin62", N, 0, "north"},
             {Do::Leave, "Crag52", W, 0, "west"},
             {Do::Leave, "Crag51", N, 0, "north"},
             {Do::Leave, "Crag61", E, 0, "east"},
             {Do::Leave, "Crag71", E, 0, "east"},
             {Do::Leave, "Crag81", E, 0, "east"},
             {Do::Enter, "Level8", 10, 4, "the eighth level's hole"},
         }},
        // Pending: the rooms wear him down (26 health, the magic sword, the blue ring): passing
        // L8-6 and L8-10 twice without clearing them costs more than he has, and clearing L8-6
        // does not end: its Echorin hops to beside the blocks where he does not get at it. The red
        // ring (L8-4, behind L8-3 and a bombed wall) may be what this level asks for first.
        {"the eighth level to its relic piece, and the silver arrow",
         {
             {Do::Leave, "L8-2", W, 0, "west"},
             {Do::Clear, "L8-2", 1, 0, "its foes, the Ossifar with the key among them"},
             {Do::Take, "L8-2", 0, 0, "the Ossifar's key"},
             {Do::Leave, "Level8", E, 0, "back east"},
             {Do::Leave, "L8-6", N, 0, "north, through the locked door"},
             {Do::Blade, "L8-6", 0, 0, "its foes, for the hearts they leave and a safe way back"},
             {Do::Leave, "L8-7", E, 0, "east"},
             {Do::Blade, "L8-7", 0, 0, "its foes"},
             {Do::Leave, "L8-8", E, 0, "east"},
             {Do::Take, "L8-8", 0, 0, "the key"},
             {Do::Leave, "L8-7", W, 0, "back west"},
             {Do::Leave, "L8-6", W, 0, "west"},
             {Do::Leave, "L8-10", N, 0, "north, into the dark"},
             {Do::Blade, "L8-10", 0, 0, "its foes, in the dark"},
             {Do::Leave, "L8-9", W, 0, "west"},
             {Do::Take, "L8-9", 0, 0, "the key, past the ghosts and the statues' fire"},
             {Do::Leave, "L8-10", E, 0, "back east"},
             {Do::Leave, "L8-11", E, 0, "east, through the locked door"},
         },
         true},
    };
}

}  // namespace playthrough
