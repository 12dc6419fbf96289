// From the seventh relic piece to the eighth, and on to the last level's stairs.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

// Places in the item panel.
constexpr int kFluteItem = 5;
// The wand is selected in L8-14 by this number, just before the locked door of L8-17. The boss
// Beat there uses pilot::kFromAfar with the wand. The number must match the wand's place in the
// panel.
constexpr int kWandItem = 8;


// The heart under the lake the flute dries (Lake53) on the way: the level asks for it.
pilot::Stretch TheWayToTheEighthLevel() {
    using pilot::Act;
    // Starts at Frost21, next to Frost11 where TheSeventhPiece ends. It detours south to Lake53
    // for Heart2, then retraces through Ruin63, Ruin62, Crag52 and Crag51. From there it goes east
    // along Crag61, Crag71 and Crag81 to Level8. The flute's Select comes right after reaching
    // Lake53, so the following Use plays it. That Use passes 0 and 400, whereas RouteLevel7 passes
    // N and 300.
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
    // Keys are taken before the doors that spend them. The Ossifar's key from L8-2 opens L8-6. The
    // red ring in L8-4 is taken before the later rooms. The bombs taken in L8-15 are used later by
    // the Bomb step at Lake43 in TheSilverArrowAndTheLastHeart. The wand is selected in L8-14
    // before the locked door of L8-17. The run ends at Crag81, where the relic piece returns him.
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
    // Re-enters at Level8 and climbs to L8-11's locked door. Its wizards must be beaten before the
    // block will move north, which bares the stairs to the silver arrow in L8-C1. It then leaves
    // the level and walks west and south to Lake43. There it blows the rock with the bombs from
    // L8-15 to reach Heart1. It finishes east at Ruin82, the last level's screen.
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

// Returns the three stretches in the order they run. Each one starts where the one before it ends:
// the first ends at Level8, the second starts from there and ends at Crag81, and the third walks
// back into Level8.
std::vector<pilot::Stretch> TheEighthPiece() {
    // Reordering would break the route. The third stretch blows Lake43's rock with the bombs taken
    // in the second, and the second needs the first to have brought him to Level8.
    return {TheWayToTheEighthLevel(), TheEighthLevel(), TheSilverArrowAndTheLastHeart()};
}

}  // namespace playthrough
