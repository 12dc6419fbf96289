// The debug log. Lines go to the debug console as they are, in the colour of
// their level; the destination is then the shown page again.
#include "core/Log.h"

#include <array>

#include "core/Global.h"
#include "platform.h"

namespace {

struct LevelColour {
    int level;
    int r, g, b;
};
constexpr std::array<LevelColour, 3> kLevelColours = {{
    {1, 128, 128, 128},  // grey: start-up, loading, zones, saves
    {2, 0, 255, 0},      // green: spawns that face a direction, removals
    {3, 255, 0, 0},      // red: the most verbose lines
}};

}  // namespace

void LogMessage(std::string_view Text, int Level) {
    if (Game.DebugLevel != 0) ImageSetDest(ConsoleHandle());
    for (const LevelColour& c : kLevelColours)
        if (Level == c.level) TextSetColor(ColorRgb(c.r, c.g, c.b));
    TextPrint(Text, true);
    // Before the layers exist (the first start-up line) the shown page is the
    // platform's own start page.
    ImageSetDest(ScreenImage != 0 ? ScreenImage : ScreenGet());
}
