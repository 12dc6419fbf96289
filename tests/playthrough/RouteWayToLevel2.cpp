// From the first relic piece to the second level's entrance, gathering on the
// way what that level asks of the hero: the blue ring first (it halves every
// hurt), the blue candle, which burns the way to Marsh25's heart container,
// then the white sword, which wants ten health.
#include "playthrough/Route.h"

namespace playthrough {

// The Rundos of the first screens (four health a touch, seven hits to fell)
// are passed, not fought: the pilot keeps well off a foe whose touch costs
// half his health.
std::vector<pilot::Stretch> TheWayToTheSecondLevel() {
    using pilot::Act;
    return {
        {"the blue ring, the blue candle and Marsh25's heart container",
         {
             {Act::Reach, "Lake42", 0, 0, "south"},
             {Act::Reach, "Lake43", 0, 0, "south"},
             {Act::Reach, "Vale33", 0, 0, "west"},
             {Act::Reach, "Vale34", 0, 0, "south"},
             {Act::Reach, "Vale35", 0, 0, "south"},
             {Act::Reach, "Marsh25", 0, 0, "west"},
             {Act::Reach, "Marsh26", 0, 0, "south"},
             {Act::Reach, "Loot1", 0, 0, "the stairs to the ring's passage"},
             {Act::Take, "Loot1", 0, 0, "the key and the blue ring, in the passage's niche"},
             {Act::Reach, "Marsh26", 0, 0, "back up the stairs"},
             {Act::Reach, "Marsh16", 0, 0, "west"},
             {Act::Reach, "Marsh15", 0, 0, "north"},
             {Act::Reach, "Candle1", 0, 0, "the cave of the candle"},
             {Act::Take, "Candle1", 0, 0, "the blue candle"},
             {Act::Reach, "Marsh15", 0, 0, "out of the cave"},
             {Act::Reach, "Marsh25", 0, 0, "east"},
             {Act::Burn, "Marsh25", 0, 0, "the tree over the heart container's stairs"},
             {Act::Reach, "Heart3", 0, 0, "the stairs the fire bared"},
             {Act::Take, "Heart3", 0, 0, "the heart container"},
             {Act::Reach, "Marsh25", 0, 0, "out of the cave"},
         }},
        {"the white sword, and on to the second level",
         {
             {Act::Reach, "Fen24", 0, 0, "north"},
             {Act::Reach, "Fen23", 0, 0, "north"},
             {Act::Reach, "Fen13", 0, 0, "west"},
             {Act::Reach, "Frost12", 0, 0, "north"},
             {Act::Reach, "Sword2", 0, 0, "the cave of the white sword"},
             {Act::Take, "Sword2", 0, 0, "the white sword"},
             {Act::Reach, "Frost12", 0, 0, "out of the cave"},
             {Act::Reach, "Fen13", 0, 0, "south"},
             {Act::Reach, "Fen23", 0, 0, "east, to the second level's entrance"},
         }},
    };
}

}  // namespace playthrough
