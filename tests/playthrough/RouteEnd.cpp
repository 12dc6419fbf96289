// The route from the eighth relic piece to the end of the ending.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

using pilot::kBow;
constexpr int kArrowMoney = 3;  // a shot at the final boss's last window, with two to miss
constexpr int kEndingFrames = 60 * 75;  // the fanfare, the dimming, the thanks and the ending track, with room

}  // namespace

std::vector<pilot::Stretch> TheEnd() {
    using pilot::Act;
    return {
        {"the last level up to the final boss",
         {
             {Act::Reach, "L9", 0, 0, "the last level's entrance"},
             {Act::Earn, "L9", kArrowMoney, N, "coins from the foes here and north: each silver arrow costs one"},
             {Act::Reach, "L9-2", 0, 0, "north"},
             {Act::Beat, "L9-2", 0, 0, "the room's foes, for coins"},
             {Act::Reach, "L9-3", 0, 0, "north, where the old man lets the bearer of the eight pieces pass"},
             {Act::Beat, "L9-3", 0, 0, "the room's foes, for coins; its statues fire on"},
             {Act::Reach, "L9-8", 0, 0, "north, through the locked door"},
             {Act::Reach, "L9-12", 0, 0, "north, through the locked door"},
             {Act::Reach, "L9-16", 0, 0, "north, through the locked door"},
             {Act::Reach, "L9-19", 0, 0, "through the locked door, into the final boss's room"},
         }},
        {"the final boss",
         {
             {Act::Select, "", kBow, 0, "the bow: the silver arrow ends the final boss"},
             {Act::Beat, "L9-19", 0, 0, "Vrask: the sword opens its windows, the silver arrow ends it"},
             {Act::Take, "L9-19", 0, 0, "what it leaves"},
         }},
        {"the princess and the ending",
         {
             {Act::Reach, "L9-20", 0, 0, "east, through the door the boss's fall opened"},
             {Act::Meet, "L9-20", 0, 0, "the princess: the ending begins"},
             {Act::Wait, "", kEndingFrames, 0, "the ending, to the title screen"},
         }},
    };
}

}  // namespace playthrough
