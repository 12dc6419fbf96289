// From the second relic piece to the third: coins for two bombs, Lake43's
// heart container and the rock over the third level bombed open, the raft,
// the boss shot in the eye.
#include <initializer_list>
#include <string_view>

#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kBombs = 2, kBow = 3;  // places in the item panel
constexpr int kBombOffer = 2;        // the first shop's middle offer
constexpr int kBombPrice = 20;
// Coins kept for arrows: one in the boss's open eye (all that hurts it) ends
// it, and the level's foes leave more.
constexpr int kArrows = 3;
constexpr int kHale = 2;  // Mend: this far below full health is hale enough

std::vector<Leg> Join(std::initializer_list<std::vector<Leg>> runs) {
    std::vector<Leg> legs;
    for (const std::vector<Leg>& run : runs) legs.insert(legs.end(), run.begin(), run.end());
    return legs;
}

// From the fen east to the first shop, a bomb bought, and out again.
std::vector<Leg> ABomb() {
    return {
        {Do::Leave, "Vale34", E, 0, "east"},
        {Do::Enter, "Shop1", 12, 4, "the shop"},
        {Do::Buy, "Shop1", kBombOffer, 0, "a bomb"},
        {Do::Leave, "Vale34", S, 0, "out of the shop"},
    };
}

// A bomb against the cracked rock above cell (col, row) of the zone, out of
// its blast, and back below the opening.
std::vector<Leg> Blast(std::string_view zone, int col, int row) {
    return {
        {Do::L3Align, zone, col, row, "below the middle of the cracked rock"},
        {Do::L3Lay, zone, N, 0, "a bomb against the rock"},
        {Do::Slip, zone, S, 30, "out of the blast"},
        {Do::Wait, "", 90, 0, "the blast"},
        {Do::L3Align, zone, col, row, "below the middle of the opening, no wider than he is"},
    };
}

}  // namespace

// The same way as goals for the pilot. Lake43's heart container is not owed
// to the next part, but the level's foes are the ones that take ten health
// to fell: a bigger and full health is worth the second bomb.
std::vector<pilot::Stretch> TheThirdPieceGoals() {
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

std::vector<Stretch> TheThirdPiece() {
    return {
        // Both bombs are bought first, each round of coins followed by one of
        // hearts from the same foes; Lake43's heart container, taken on the way
        // to the level, then heals him fully for the screens after it.
        {"two bombs",
         Join({{
                   {Do::Slip, "Fen23", S, 20, "off the second level's hole, which he stands below"},
                   {Do::Leave, "Fen24", S, 0, "south"},
                   {Do::L3Harvest, "Fen24", kBombPrice, S, "coins for a bomb, from its foes and the marsh's"},
                   {Do::L3Mend, "Fen24", 0, S, "hearts from the same foes"},
               },
               ABomb(),
               {
                   // Off this row he would come into the fen beside its
                   // wall, and catch on its trees.
                   {Do::Walk, "Vale34", 2, 8, "onto the row that leads west into the fen"},
                   {Do::Leave, "Fen24", W, 0, "west"},
                   // A fight on the screen's edge could carry him back out.
                   {Do::Slip, "Fen24", W, 40, "off the screen's edge"},
                   // The marsh stays cleared from the first round: the fen's other neighbour.
                   {Do::L3Harvest, "Fen24", kBombPrice + kArrows, N, "coins for a bomb and arrows, from its foes and Fen23's"},
                   {Do::L3Mend, "Fen24", 0, N, "hearts from the same foes, for the level"},
               },
               ABomb()})},
        {"Lake43's heart container and the rock over the third level bombed open",
         Join({{
                   {Do::Select, "", kBombs, 0, "the bombs, here where it is quiet"},
                   {Do::Leave, "Vale33", N, 0, "north"},
                   {Do::Leave, "Lake43", E, 0, "east"},
               },
               Blast("Lake43", 6, 6),
               {
                   {Do::Enter, "Heart1", 6, 5, "the cave the blast opened"},
                   {Do::Take, "Heart1", 0, 0, "the heart container, which heals him too"},
                   {Do::Leave, "Lake43", S, 0, "out of the cave"},
                   {Do::Leave, "Lake42", N, 0, "north"},
                   {Do::Run, "Crag52", E, 1, "east, past its foes: they cost more than they leave"},
               },
               Blast("Crag52", 16, 5),
               {
                   {Do::Enter, "L3", 16, 4, "the third level's way in, bombed open"},
               }})},
        // The boss is fought from the doorway its fireballs do not reach.
        {"the third level to its relic piece, and the raft",
         {
             {Do::Leave, "L3-2", N, 0, "north"},
             {Do::L3Sweep, "L3-2", 0, 0, "the room that shuts on entry, up to foes that stand still"},
             {Do::Leave, "L3-3", W, 0, "west, into the dark"},
             {Do::L3Sweep, "L3-3", 0, 0, "its foes, and the Ossifar with the key"},
             {Do::Collect, "L3-3", 0, 0, "the Ossifar's key, which may lie across two cells"},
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
             // Its foes cost more than the boss: past them.
             {Do::Run, "L3-8", N, 1, "through the locked door, to the boss, not stopping for shots"},
             {Do::L3Eye, "L3-8", 0, 0, "the level's boss: from the doorway, out of its fireballs' reach, an arrow up into its open eye"},
             {Do::Take, "L3-8", 0, 0, "the heart the boss leaves"},
             {Do::Leave, "L3-9", E, 0, "east"},
             {Do::Enter, "Crag52", 7, 4, "the relic piece, which carries him back up"},
         }},
    };
}

}  // namespace playthrough
