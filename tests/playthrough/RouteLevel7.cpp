// From the sixth relic piece to the seventh.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheSeventhPiece() {
    return {
        {"the seventh level to its relic piece", {}, true},
    };
}

}  // namespace playthrough
