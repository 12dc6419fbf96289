// The route from the first relic piece to the eighth.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheOtherLevels() {
    return {
        {"the second to the eighth relic piece", {}, true},
    };
}

}  // namespace playthrough
