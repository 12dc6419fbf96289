// From the first relic piece to the second level's entrance, gathering on the
// way what that level asks of the hero: the blue ring first (it halves every
// hurt), the blue candle, which burns the way to Marsh25's heart container,
// then the white sword, which wants ten health.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;
constexpr int kCandleItem = 4;  // its place in the item panel

}  // namespace

// With the wooden sword and four hearts the Rundos (four health a touch, seven
// hits to fell) are the danger before the ring: he waits for Wood41's to move
// off his way and runs past the rest. Marsh25's heart container makes the ten
// health the white sword wants; Lake43's waits for money for a bomb.
std::vector<Stretch> TheWayToTheSecondLevel() {
    return {
        {"the blue ring, the blue candle and Marsh25's heart container",
         {
             {Do::Wait, "", 600, 0, "the foes by the way south to move off it"},
             {Do::Run, "Lake42", S, 0, "south"},
             {Do::Run, "Lake43", S, 0, "south"},
             {Do::Run, "Vale33", W, 0, "west"},
             {Do::Run, "Vale34", S, 0, "south"},
             {Do::Run, "Vale35", S, 0, "south"},
             {Do::Run, "Marsh25", W, 0, "west"},
             {Do::Leave, "Marsh26", S, 0, "south"},
             {Do::Enter, "Loot1", 12, 4, "the stairs to the ring's passage"},
             // The passage is narrower than the cells the ground is read by:
             // walked by leaning along it, each wall stopping him at its turn.
             {Do::Push, "Loot1", S, 110, "down the passage"},
             {Do::Push, "Loot1", E, 160, "along its foot"},
             {Do::Push, "Loot1", N, 70, "up its east arm"},
             {Do::Push, "Loot1", W, 90, "the key and the blue ring, in the niche"},
             {Do::Wait, "", 200, 0, "each held up in turn"},
             {Do::Push, "Loot1", E, 90, "back out of the niche"},
             {Do::Push, "Loot1", S, 70, "down the east arm"},
             {Do::Push, "Loot1", W, 160, "along the foot"},
             {Do::Lean, "Marsh26", N, 0, "back up the stairs"},
             {Do::Leave, "Marsh16", W, 0, "west"},
             {Do::Leave, "Marsh15", N, 0, "north"},
             {Do::Walk, "Marsh15", 10, 6, "below the hole: it is stepped into going north"},
             {Do::Enter, "Candle1", 10, 5, "the cave of the candle"},
             {Do::Walk, "Candle1", 5, 4, "the blue candle"},
             {Do::Leave, "Marsh15", S, 0, "out of the cave"},
             {Do::Run, "Marsh25", E, 0, "east"},
             {Do::Walk, "Marsh25", 14, 6, "two cells below the burnable tree"},
             {Do::Select, "", kCandleItem, 0, "the blue candle"},
             {Do::Use, "Marsh25", N, 90, "the candle's flame onto the tree"},
             {Do::Enter, "Heart3", 14, 4, "the stairs the fire bared"},
             {Do::Walk, "Heart3", 4, 3, "the heart container"},
             {Do::Leave, "Marsh25", S, 0, "out of the cave"},
         }},
        {"the white sword, and on to the second level",
         {
             {Do::Leave, "Fen24", N, 0, "north"},
             {Do::Leave, "Fen23", N, 0, "north"},
             {Do::Leave, "Fen13", W, 0, "west"},
             {Do::Leave, "Frost12", N, 0, "north"},
             {Do::Enter, "Sword2", 12, 3, "the cave of the white sword"},
             {Do::Walk, "Sword2", 12, 4, "the white sword"},
             {Do::Leave, "Frost12", S, 0, "out of the cave"},
             {Do::Leave, "Fen13", S, 0, "south"},
             {Do::Leave, "Fen23", E, 0, "east, to the second level's entrance"},
         }},
    };
}

// The same way as goals for the pilot. The Rundos of the first screens
// (four health a touch, seven hits to fell) are passed, not fought: the
// pilot keeps well off a foe whose touch costs half his health.
std::vector<pilot::Stretch> TheWayToTheSecondLevelGoals() {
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
