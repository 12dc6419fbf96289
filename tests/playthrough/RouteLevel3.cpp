// From the second relic piece to the third: coins for two bombs, Lake43's
// heart container and the rock over the third level bombed open, the raft,
// the boss shot in the eye.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

using pilot::kBombs, pilot::kBow;
constexpr int kBombOffer = 2;        // the first shop's middle offer
constexpr int kBombPrice = 20;
// Coins kept for arrows: one in the boss's open eye (all that hurts it) ends
// it, and the level's foes leave more.
constexpr int kArrows = 3;
constexpr int kHale = 2;  // Mend: this far below full health is hale enough

}  // namespace

// Lake43's heart container is not owed to the next part, but the level's
// foes are the ones that take ten health to fell: a bigger and full health is
// worth the second bomb.
std::vector<pilot::Stretch> TheThirdPiece() {
    using pilot::Act;
    // Coins for a bomb from Fen24's foes and hearts from the same, then the
    // bomb from the shop east of it.
    const auto aBomb = [](int coins, std::string_view why) {
        return std::vector<pilot::Leg>{
            {Act::Reach, "Fen24", 0, 0, "the fen"},
            {Act::Earn, "Fen24", coins, S, why},
            {Act::Mend, "Fen24", kHale, S, "hearts from the same foes"},
            {Act::Reach, "Vale34", 0, 0, "east"},
            {Act::Reach, "Shop1", 0, 0, "the shop"},
            {Act::Buy, "Shop1", kBombOffer, 0, "a bomb"},
            {Act::Reach, "Vale34", 0, 0, "out of the shop"},
        };
    };
    std::vector<pilot::Leg> bombs;
    for (const std::vector<pilot::Leg>& run :
         {aBomb(kBombPrice, "coins for a bomb"), aBomb(kBombPrice + kArrows, "coins for a bomb and arrows")})
        bombs.insert(bombs.end(), run.begin(), run.end());
    return {
        {"two bombs", bombs},
        {"Lake43's heart container and the rock over the third level bombed open",
         {
             {Act::Select, "", kBombs, 0, "the bombs, here where it is quiet"},
             {Act::Reach, "Vale33", 0, 0, "north"},
             {Act::Reach, "Lake43", 0, 0, "east"},
             {Act::Bomb, "Lake43", 0, 0, "the rock over the heart container's cave"},
             {Act::Reach, "Heart1", 0, 0, "the cave the blast opened"},
             {Act::Take, "Heart1", 0, 0, "the heart container, which heals him too"},
             {Act::Reach, "Lake43", 0, 0, "out of the cave"},
             {Act::Reach, "Lake42", 0, 0, "north"},
             {Act::Reach, "Crag52", 0, 0, "east"},
             {Act::Bomb, "Crag52", 0, 0, "the rock over the third level's way in"},
             {Act::Reach, "L3", 0, 0, "the third level's way in"},
         }},
        {"the third level to its relic piece, and the raft",
         {
             {Act::Reach, "L3-2", 0, 0, "north"},
             {Act::Beat, "L3-2", 0, 0, "the room that shuts on entry"},
             {Act::Reach, "L3-3", 0, 0, "west, into the dark"},
             {Act::Beat, "L3-3", 0, 0, "its foes, and the Ossifar with the key"},
             {Act::Take, "L3-3", 0, 0, "the Ossifar's key"},
             {Act::Reach, "L3-2", 0, 0, "back east"},
             {Act::Reach, "L3-4", 0, 0, "through the locked door"},
             {Act::Take, "L3-4", 0, 0, "the key"},
             {Act::Reach, "L3-C1", 0, 0, "the stairs down"},
             {Act::Take, "L3-C1", 0, 0, "the raft"},
             {Act::Reach, "L3-4", 0, 0, "back up"},
             {Act::Reach, "L3-2", 0, 0, "back west"},
             {Act::Reach, "L3-5", 0, 0, "north"},
             {Act::Beat, "L3-5", 0, 0, "the room that shuts on entry: the block moves only once its foes are gone"},
             {Act::Push, "L3-5", E, 0, "the block a cell east"},
             {Act::Push, "L3-5", E, 0, "the block onto the switch, to open the doors"},
             {Act::Reach, "L3-7", 0, 0, "west"},
             {Act::Select, "", kBow, 0, "the bow, for the boss's eye"},
             {Act::Reach, "L3-8", 0, 0, "through the locked door, to the boss"},
             {Act::Beat, "L3-8", 0, 0, "the level's boss: an arrow into its open eye"},
             {Act::Take, "L3-8", 0, 0, "the heart the boss leaves"},
             {Act::Reach, "L3-9", 0, 0, "east"},
             {Act::Take, "Crag52", 0, 0, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
