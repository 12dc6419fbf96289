// The rankings screen: the first ten entries of the score board that the
// score-server client fetched at start-up, shown until Tab.
#include "ui/Rankings.h"

#include <string>

#include "core/Frame.h"
#include "core/Global.h"

namespace {

constexpr int kTab = 9;
constexpr int kShown = 10;
constexpr int kColumn = 15;
constexpr double kWaitRate = 5;

// The names come from the score server: anything but a printable character
// shows as a blank, and the name keeps its 15 places.
std::string PrintableName(const FixedText<15>& name) {
    std::string text = name.Str();
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) c = ' ';
    }
    return text;
}

void PrintAt(int row, const std::string& text) {
    TextLocate(row, kColumn);
    TextPrint(text, false);
}

}  // namespace

void ShowRankings() {
    ClearLayer(HudLayer);
    if (Game.FontSmall != 0) FontSet(Game.FontSmall);
    TextSetColor(ColorRgb(255, 255, 255));

    PrintAt(16, "Top 10 of 20 on server");
    PrintAt(18, "Name");
    TextNextZone();
    TextNextZone();
    TextPrint("Time", false);
    for (int i = 1; i <= kShown; ++i) {
        PrintAt(18 + 2 * i, PrintableName(Board(i).UserName));
        TextNextZone();
        // Raw seconds, as the server keeps them.
        TextPrintNumber(Board(i).Score, false);
    }
    PrintAt(40, "Hit TAB to return.");
    ImagePutAll(HudLayer, ScreenImage);

    do {
        FrameLimit(kWaitRate);
    } while (!KeyDown(kTab));
}
