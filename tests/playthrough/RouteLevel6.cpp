// From the fifth relic piece to the sixth.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheSixthPiece() {
    return {
        {"the sixth level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
