// From the seventh relic piece to the eighth and on to the last level's stairs.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheEighthPiece() {
    return {
        {"the eighth level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
