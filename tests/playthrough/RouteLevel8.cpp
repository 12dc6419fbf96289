// From the seventh relic piece to the eighth, and on to the last level's stairs.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
// Places in the item panel.
constexpr int kBombItem = 2;
constexpr int kFluteItem = 5;
constexpr int kWandItem = 8;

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
             {Do::Run, "Crag51", N, 0, "north, past the foes that strike hard"},
             {Do::Leave, "Crag61", E, 0, "east"},
             {Do::Leave, "Crag71", E, 0, "east"},
             {Do::Leave, "Crag81", E, 0, "east"},
             {Do::Enter, "Level8", 10, 4, "the eighth level's hole"},
         }},
        // The red ring (L8-4, by L8-7 and L8-8 and the key there) before the costly rooms.
        {"the eighth level to its relic piece",
         {
             {Do::Leave, "L8-2", W, 0, "west"},
             {Do::Clear, "L8-2", 1, 0, "its foes, the Ossifar with the key among them"},
             {Do::Collect, "L8-2", 0, 0, "the Ossifar's key"},
             {Do::Leave, "Level8", E, 0, "back east"},
             {Do::Leave, "L8-6", N, 0, "north, through the locked door"},
             {Do::Blade, "L8-6", 0, 0, "its foes, for the hearts they leave and a safe way back"},
             {Do::Leave, "L8-7", E, 0, "east"},
             {Do::Leave, "L8-8", E, 0, "east"},
             {Do::Collect, "L8-8", 0, 0, "the key"},
             {Do::Leave, "L8-4", S, 0, "south, into the dark"},
             {Do::Collect, "L8-4", 0, 0, "the red ring"},
             {Do::Leave, "L8-8", N, 0, "back north"},
             {Do::Leave, "L8-12", N, 0, "north"},
             {Do::Blade, "L8-12", 0, 0, "its foes, which shut its doors"},
             {Do::Collect, "L8-12", 0, 0, "the master key: every lock of the last level opens to it"},
             {Do::Leave, "L8-8", S, 0, "back south"},
             {Do::Leave, "L8-7", W, 0, "back west"},
             {Do::Leave, "L8-6", W, 0, "back west"},
             {Do::Leave, "L8-10", N, 0, "north"},
             {Do::Run, "L8-9", W, 0, "west, through the dark room"},
             {Do::Collect, "L8-9", 0, 0, "the key, past the ghosts and the statues' fire: fighting them costs more"},
             {Do::Run, "L8-13", N, 0, "north: back through the dark room costs more"},
             {Do::Leave, "L8-15", N, 0, "north"},
             {Do::Blade, "L8-15", 0, 0, "its foes, which hide the bombs"},
             {Do::Collect, "L8-15", 0, 0, "the bombs, for Lake43's rock"},
             {Do::Leave, "L8-13", S, 0, "back south"},
             {Do::Leave, "L8-14", E, 0, "east, striking free of a Gulporum that swallows him"},
             {Do::Select, "", kWandItem, 0, "the wand"},
             {Do::Run, "L8-17", E, 0, "east, through the locked door"},
             {Do::Blade, "L8-17", 3, 0, "the level's boss: the wand's bolts at its heads from afar, out of their fire"},
             {Do::Collect, "L8-17", 0, 0, "the heart the boss leaves"},
             {Do::Leave, "L8-18", E, 0, "east"},
             {Do::Enter, "Crag81", 6, 4, "the relic piece, which carries him back up"},
         }},
        // Back in at full health, the red ring on: the wizards' room costs less now. Then the heart
        // under Lake43's rock, by L8-15's bombs, and back east to the last level's screen.
        {"the silver arrow, the heart under Lake43's rock, and the last level's screen",
         {
             {Do::Enter, "Level8", 10, 4, "the eighth level's hole"},
             {Do::Leave, "L8-6", N, 0, "north"},
             {Do::Leave, "L8-10", N, 0, "north"},
             {Do::Leave, "L8-11", E, 0, "east, through the locked door: the last key"},
             {Do::Blade, "L8-11", 0, 6 * 60, "its wizards, stepped up to between their jumps"},
             {Do::Walk, "L8-11", 6, 6, "below the push block"},
             {Do::Push, "L8-11", N, 90, "the block onto the switch"},
             {Do::Enter, "L8-C1", 6, 1, "the stairs the switch bared"},
             {Do::Walk, "L8-C1", 12, 6, "the silver arrow"},
             {Do::Run, "L8-11", S, 0, "back up"},
             {Do::Run, "L8-10", W, 1, "back west, not stepping aside from shots: the stairs are beside him"},
             {Do::Leave, "L8-6", S, 0, "south"},
             {Do::Leave, "Level8", S, 0, "south"},
             {Do::Leave, "Crag81", S, 0, "out of the level"},
             {Do::Leave, "Crag71", W, 0, "west, to the heart under Lake43's rock, the way he came"},
             {Do::Leave, "Crag61", W, 0, "west"},
             {Do::Leave, "Crag51", W, 0, "west"},
             {Do::Leave, "Crag52", S, 0, "south"},
             {Do::Walk, "Crag52", 22, 9, "to the east edge on a row open beyond it: off it he catches on the trees"},
             {Do::Leave, "Ruin62", E, 0, "east"},
             {Do::Leave, "Ruin63", S, 0, "south"},
             {Do::Leave, "Lake53", W, 0, "west"},
             {Do::Walk, "Lake53", 6, 11, "beside the way west, between the lake and the trees"},
             {Do::Push, "Lake53", N, 3, "up off the trees' corner, which the line of cell centres touches"},
             {Do::Push, "", W, 120, "west along the way out, into Lake43"},
             {Do::Walk, "Lake43", 20, 9, "beside the lake's shore"},
             {Do::Push, "Lake43", N, 4, "up off the shore's corner, which the line of cell centres touches"},
             {Do::Push, "Lake43", W, 60, "west past it"},
             {Do::Walk, "Lake43", 6, 6, "below the rock"},
             {Do::Select, "", kBombItem, 0, "the bombs"},
             {Do::Use, "Lake43", N, 150, "a bomb against the rock"},
             {Do::Enter, "Heart1", 6, 5, "the stairs the blast bared"},
             {Do::Walk, "Heart1", 17, 4, "the heart container"},
             {Do::Leave, "Lake43", S, 0, "out of the cave"},
             {Do::Run, "Lake53", E, 0, "east"},
             {Do::Run, "Ruin63", E, 0, "east"},
             {Do::Run, "Ruin62", N, 0, "north"},
             {Do::Run, "Ruin72", E, 0, "east"},
             {Do::Run, "Ruin82", E, 0, "east, to the last level's screen"},
         }},
    };
}

namespace {

// The heart under the lake the flute dries (Lake53) on the way: the level asks for it.
pilot::Stretch TheWayToTheEighthLevel() {
    using pilot::Act;
    return {"the way to the eighth level, by the heart under the dried lake",
            {
                {Act::Reach, "Frost21", 0, 0, "east"},
                {Act::Reach, "Wood31", 0, 0, "east"},
                {Act::Reach, "Wood41", 0, 0, "east"},
                {Act::Reach, "Crag51", 0, 0, "east"},
                {Act::Reach, "Crag52", 0, 0, "south"},
                {Act::Reach, "Ruin62", 0, 0, "east"},
                {Act::Reach, "Ruin63", 0, 0, "south"},
                {Act::Reach, "Lake53", 0, 0, "west, to the lake the flute dries"},
                {Act::Select, "", kFluteItem, 0, "the flute"},
                {Act::Use, "Lake53", 0, 400, "the flute, and the lake fades"},
                {Act::Reach, "Heart2", 0, 0, "the stairs the dry lake bared"},
                {Act::Take, "Heart2", 0, 0, "the heart container"},
                {Act::Reach, "Lake53", 0, 0, "out of the cave"},
                {Act::Reach, "Ruin63", 0, 0, "east"},
                {Act::Reach, "Ruin62", 0, 0, "north"},
                {Act::Reach, "Crag52", 0, 0, "west"},
                {Act::Reach, "Crag51", 0, 0, "north"},
                {Act::Reach, "Crag61", 0, 0, "east"},
                {Act::Reach, "Crag71", 0, 0, "east"},
                {Act::Reach, "Crag81", 0, 0, "east"},
                {Act::Reach, "Level8", 0, 0, "the eighth level's hole"},
            }};
}

// The red ring (L8-4, by L8-7 and L8-8 and the key there) before the costly rooms.
pilot::Stretch TheEighthLevel() {
    using pilot::Act;
    return {"the eighth level to its relic piece",
            {
                {Act::Reach, "L8-2", 0, 0, "west"},
                {Act::Beat, "L8-2", 0, 0, "its foes, the Ossifar with the key among them"},
                {Act::Take, "L8-2", 0, 0, "the Ossifar's key"},
                {Act::Reach, "Level8", 0, 0, "back east"},
                {Act::Reach, "L8-6", 0, 0, "north, through the locked door"},
                {Act::Beat, "L8-6", 0, 0, "its foes, for the hearts they leave and a safe way back"},
                {Act::Reach, "L8-7", 0, 0, "east"},
                {Act::Reach, "L8-8", 0, 0, "east"},
                {Act::Take, "L8-8", 0, 0, "the key"},
                {Act::Reach, "L8-4", 0, 0, "south, into the dark"},
                {Act::Take, "L8-4", 0, 0, "the red ring"},
                {Act::Reach, "L8-8", 0, 0, "back north"},
                {Act::Reach, "L8-12", 0, 0, "north"},
                {Act::Beat, "L8-12", 0, 0, "its foes, which shut its doors"},
                {Act::Take, "L8-12", 0, 0, "the master key: every lock of the last level opens to it"},
                {Act::Reach, "L8-8", 0, 0, "back south"},
                {Act::Reach, "L8-7", 0, 0, "back west"},
                {Act::Reach, "L8-6", 0, 0, "back west"},
                {Act::Reach, "L8-10", 0, 0, "north"},
                {Act::Reach, "L8-9", 0, 0, "west, through the dark room"},
                {Act::Take, "L8-9", 0, 0, "the key"},
                {Act::Reach, "L8-13", 0, 0, "north"},
                {Act::Reach, "L8-15", 0, 0, "north"},
                {Act::Beat, "L8-15", 0, 0, "its foes, which hide the bombs"},
                {Act::Take, "L8-15", 0, 0, "the bombs, for Lake43's rock"},
                {Act::Reach, "L8-13", 0, 0, "back south"},
                {Act::Reach, "L8-14", 0, 0, "east"},
                {Act::Select, "", kWandItem, 0, "the wand, for the boss's heads"},
                {Act::Reach, "L8-17", 0, 0, "east, through the locked door"},
                {Act::Beat, "L8-17", pilot::kFromAfar, 0, "the level's boss: the wand from afar, out of its heads' fire"},
                {Act::Take, "L8-17", 0, 0, "the heart the boss leaves"},
                {Act::Reach, "L8-18", 0, 0, "east"},
                {Act::Take, "Crag81", 0, 0, "the relic piece, which carries him back up"},
            }};
}

// Back in at full health, the red ring on. Then the heart under
// Lake43's rock, by L8-15's bombs, and on to the last level's screen.
pilot::Stretch TheSilverArrowAndTheLastHeart() {
    using pilot::Act;
    return {"the silver arrow, the heart under Lake43's rock, and the last level's screen",
            {
                {Act::Reach, "Level8", 0, 0, "the eighth level's hole"},
                {Act::Reach, "L8-6", 0, 0, "north"},
                {Act::Reach, "L8-10", 0, 0, "north"},
                {Act::Reach, "L8-11", 0, 0, "east, through the locked door"},
                {Act::Beat, "L8-11", 0, 0, "its wizards: the block moves only once they are gone"},
                {Act::Push, "L8-11", N, 0, "the block onto the switch"},
                {Act::Reach, "L8-C1", 0, 0, "the stairs the switch bared"},
                {Act::Take, "L8-C1", 0, 0, "the silver arrow"},
                {Act::Reach, "L8-11", 0, 0, "back up"},
                {Act::Reach, "L8-10", 0, 0, "back west"},
                {Act::Reach, "L8-6", 0, 0, "south"},
                {Act::Reach, "Level8", 0, 0, "south"},
                {Act::Reach, "Crag81", 0, 0, "out of the level"},
                {Act::Reach, "Crag71", 0, 0, "west, to the heart under Lake43's rock"},
                {Act::Reach, "Crag61", 0, 0, "west"},
                {Act::Reach, "Crag51", 0, 0, "west"},
                {Act::Reach, "Crag52", 0, 0, "south"},
                {Act::Reach, "Ruin62", 0, 0, "east"},
                {Act::Reach, "Ruin63", 0, 0, "south"},
                {Act::Reach, "Lake53", 0, 0, "west"},
                {Act::Reach, "Lake43", 0, 0, "west"},
                {Act::Bomb, "Lake43", 0, 0, "a bomb against the rock"},
                {Act::Reach, "Heart1", 0, 0, "the stairs the blast bared"},
                {Act::Take, "Heart1", 0, 0, "the heart container"},
                {Act::Reach, "Lake43", 0, 0, "out of the cave"},
                {Act::Reach, "Lake53", 0, 0, "east"},
                {Act::Reach, "Ruin63", 0, 0, "east"},
                {Act::Reach, "Ruin62", 0, 0, "north"},
                {Act::Reach, "Ruin72", 0, 0, "east"},
                {Act::Reach, "Ruin82", 0, 0, "east, to the last level's screen"},
            }};
}

}  // namespace

std::vector<pilot::Stretch> TheEighthPieceGoals() {
    return {TheWayToTheEighthLevel(), TheEighthLevel(), TheSilverArrowAndTheLastHeart()};
}

}  // namespace playthrough
