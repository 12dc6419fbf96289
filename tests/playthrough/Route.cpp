#include "playthrough/Route.h"

namespace playthrough {
namespace {

constexpr int kEnter = 13;
constexpr int N = 1, E = 2, S = 3, W = 4;

}  // namespace

const std::vector<Stretch>& Route() {
    static const std::vector<Stretch> route = {
        {"START: the wooden sword and the way to the first level",
         {
             {Do::Press, "", kEnter, 60, "title screen"},
             {Do::Press, "", kEnter, 60, "START in the main menu"},
             {Do::Enter, "Cave32", 6, 5, "the cave by the start"},
             {Do::Walk, "Cave32", 12, 6, "the wooden sword"},
             {Do::Leave, "Start32", S, 0, "out of the cave"},
             {Do::Leave, "Wood31", N, 0, "north"},
             {Do::Leave, "Wood41", E, 0, "east"},
             {Do::Enter, "L1", 12, 4, "the first level's hole"},
         }},
        {"the final boss", {}, true},
        {"the princess and the ending", {}, true},
    };
    return route;
}

}  // namespace playthrough
