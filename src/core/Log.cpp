// The debug log. Lines go to the debug console as they are, in the colour of
// their level; the destination is then the shown page again.
#include "core/Log.h"

#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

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

bool g_holdLines = false;
int g_holdPlace = 0;
std::vector<std::pair<int, std::string>> g_heldLines;

void SayStartUpLine(std::string_view text) {
    if (Game.DebugLevel != 0) {
        LogMessage(text, 1);
    } else {
        ImageSetDest(ScreenImage != 0 ? ScreenImage : ScreenGet());
        TextPrint(text, true);
    }
}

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

void AnnounceStartUp(std::string_view Text) {
    if (g_holdLines)
        g_heldLines.emplace_back(g_holdPlace, Text);
    else
        SayStartUpLine(Text);
}

void HoldStartUpLines(int Place) {
    g_holdLines = true;
    g_holdPlace = Place;
}

void ShowHeldStartUpLines() {
    g_holdLines = false;
    std::stable_sort(g_heldLines.begin(), g_heldLines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, line] : g_heldLines) SayStartUpLine(line);
    g_heldLines.clear();
}

void ForgetHeldStartUpLines() {
    g_holdLines = false;
    g_heldLines.clear();
}
