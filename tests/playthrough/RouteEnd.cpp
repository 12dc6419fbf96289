// The route from the eighth relic piece to the end of the ending.
#include "playthrough/Route.h"

namespace playthrough {

std::vector<Stretch> TheEnd() {
    return {
        {"the final boss", {}, true},
        {"the princess and the ending", {}, true},
    };
}

}  // namespace playthrough
