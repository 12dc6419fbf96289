// From the fourth relic piece to the fifth.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheFifthPiece() {
    return {
        {"the fifth level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
