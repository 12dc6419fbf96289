// From the third relic piece to the fourth.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheFourthPiece() {
    return {
        {"the fourth level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
