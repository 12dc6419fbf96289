// From the second relic piece to the third: coins for a bomb, the rock over
// the third level bombed open, the raft, the boss shot in the eye.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kBombs = 2, kBow = 3;  // places in the item panel
constexpr int kBombOffer = 2;        // the first shop's middle offer
constexpr int kBombPrice = 20;
constexpr int kArrows = 10;  // coins kept for the boss, which only an arrow in its open eye hurts

}  // namespace

std::vector<Stretch> TheThirdPiece() {
    return {
        {"a bomb for the rock over the third level",
         {
             {Do::Slip, "Fen23", S, 20, "off the second level's hole, which he stands below"},
             {Do::Leave, "Fen24", S, 0, "south"},
             {Do::Gather, "Fen24", kBombPrice + kArrows, S, "coins for a bomb and arrows, from its foes and the marsh's"},
             {Do::Leave, "Vale34", E, 0, "east"},
             {Do::Enter, "Shop1", 12, 4, "the shop"},
             {Do::Buy, "Shop1", kBombOffer, 0, "a bomb"},
             {Do::Leave, "Vale34", S, 0, "out of the shop"},
             {Do::Select, "", kBombs, 0, "the bombs, here where it is quiet"},
             {Do::Leave, "Vale33", N, 0, "north"},
             {Do::Leave, "Lake43", E, 0, "east"},
             {Do::Leave, "Lake42", N, 0, "north"},
             {Do::Leave, "Crag52", E, 0, "east"},
             {Do::Walk, "Crag52", 16, 5, "below the cracked rock"},
             {Do::Use, "Crag52", N, 120, "a bomb against the rock"},
             {Do::Enter, "L3", 16, 4, "the third level's way in, bombed open"},
         }},
        // Pending: he gets through L3-2, L3-3 (the key), L3-4 and its cellar (the raft) and L3-5 (the block on
        // the switch once the wizard is gone), but comes in with a few hearts left (the coins cost him
        // most of them) and dies in L3-7 on the way to the boss; in L3-2 he can stand for minutes beside
        // a Jumlor frozen by a clock. From L3-7 at full health, with 20 coins and the key, the boss legs
        // below win three runs of chance in five (in the other two he dies in the fight).
        {"the third level to its relic piece, and the raft",
         {
             {Do::Leave, "L3-2", N, 0, "north"},
             {Do::Clear, "L3-2", 1, 0, "the room that shuts on entry"},
             {Do::Leave, "L3-3", W, 0, "west, into the dark"},
             {Do::Clear, "L3-3", 1, 0, "its foes, and the Ossifar with the key"},
             {Do::Take, "L3-3", 0, 0, "the Ossifar's key"},
             {Do::Leave, "L3-2", E, 0, "back east"},
             {Do::Leave, "L3-4", E, 0, "through the locked door"},
             {Do::Walk, "L3-4", 9, 4, "the key, past its foes: a fight here could carry him onto the stairs"},
             {Do::Enter, "L3-C1", 5, 3, "the stairs down"},
             {Do::Walk, "L3-C1", 12, 7, "the raft"},
             {Do::Leave, "L3-4", S, 0, "back up"},
             {Do::Leave, "L3-2", W, 0, "back west"},
             {Do::Leave, "L3-5", N, 0, "north"},
             {Do::ClearAll, "L3-5", 0, 0, "the room that shuts on entry: the block moves only once the wizard is gone too"},
             {Do::Walk, "L3-5", 3, 4, "west of the push block"},
             {Do::Push, "L3-5", E, 40, "the block a cell east"},
             {Do::Walk, "L3-5", 4, 4, "west of the push block again"},
             {Do::Push, "L3-5", E, 40, "the block onto the switch, to open the doors"},
             {Do::Leave, "L3-7", W, 0, "west"},
             {Do::Select, "", kBow, 0, "the bow, for the boss's eye"},
             {Do::Leave, "L3-8", N, 0, "through the locked door, to the boss"},
             {Do::Clear, "L3-8", 2, 0, "the level's boss: shot in its open eye from below"},
             {Do::Take, "L3-8", 0, 0, "the heart the boss leaves"},
             {Do::Leave, "L3-9", E, 0, "east"},
             {Do::Enter, "Crag52", 7, 4, "the relic piece, which carries him back up"},
         },
         true},
    };
}

}  // namespace playthrough
