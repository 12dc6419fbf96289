// Stand-in for the game's Main until the engine core exists: a test pattern
// and a line of text, shown at 60 passes per second; Esc ends the program.
#include <string>

#include "platform.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kBorder = 8;
constexpr int kBarTop = 40, kBarBottom = 359, kBarWidth = 128;
constexpr int kRampTop = 400, kRampBottom = 559;

// Eight colour bars from left to right.
constexpr Colour kBars[8] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FF00,
                             0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF808080};

void DrawTestPattern() {
    ImageClear();
    for (int i = 0; i < 8; ++i)
        DrawLine(i * kBarWidth, kBarTop, (i + 1) * kBarWidth - 1, kBarBottom, kBars[i], LineMode::BoxFill);
    for (int x = 0; x < kWidth; ++x) {  // a grey ramp, black on the left to white on the right
        int v = x * 255 / (kWidth - 1);
        DrawLine(x, kRampTop, x, kRampBottom, ColorRgb(v, v, v));
    }
    for (int i = 0; i < kBorder; ++i)
        DrawLine(i, i, kWidth - 1 - i, kHeight - 1 - i, ColorRgb(255, 255, 255), LineMode::Box);
}

void DrawClockLine() {
    int row = 620 / FontHeight(FontGet()) + 1;
    TextSetColor(ColorRgb(255, 255, 255), ColorRgb(0, 0, 0));
    TextLocate(row, 4);
    TextPrint("Quenholt  " + ClockTimeText() + "  (Esc ends)", false);
}

}  // namespace

void Main() {
    WindowSetTitle("Quenholt");
    Handle page = ImageNew(kWidth, kHeight);
    ScreenSet(page);
    ImageSetDest(page);
    DrawTestPattern();
    for (;;) {
        DrawClockLine();
        FrameLimit(60);
        if (KeyDown(27)) ProgramEnd();
    }
}
