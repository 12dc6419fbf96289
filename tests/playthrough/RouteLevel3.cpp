// From the second relic piece to the third.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheThirdPiece() {
    return {
        {"the third level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
