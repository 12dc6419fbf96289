// From the first relic piece to the second level's entrance, gathering on the
// way what that level asks of the hero.
#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int N = 1, E = 2, S = 3, W = 4;

}  // namespace

std::vector<Stretch> TheWayToTheSecondLevel() {
    return {
        {"the way to the second level",
         {
             {Do::Clear, "Wood41", 1, 0, "its foes, which would catch him on the way out"},
             {Do::Leave, "Lake42", S, 0, "south"},
             {Do::Leave, "Lake43", S, 0, "south"},
             {Do::Leave, "Vale33", W, 0, "west"},
             {Do::Leave, "Fen23", W, 0, "west"},
             {Do::Enter, "Level2", 12, 5, "the second level's hole"},
         },
         // Pending: it reaches the entrance, but not yet with what the second level asks of him.
         true},
    };
}

}  // namespace playthrough
