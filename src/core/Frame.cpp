// Frame composition, the typed text line and the whole-image grey copies.
#include "core/Frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Global.h"
#include "core/Names.h"
#include "sound/Audio.h"
#include "ui/UI.h"

namespace {

constexpr int kRefillSound = 29;
constexpr double kTypeDelay = 0.11;  // seconds per typed character
constexpr int kTextRow = 20;

const Colour kWhite = ColorRgb(255, 255, 255);
const Colour kMagenta = ColorRgb(255, 0, 255);

// The frame rate, the loop flag, whether the refill sound plays and the zone,
// over an outline of the play field.
void DrawDebugOverlay() {
    ImageSetDest(DebugImage);
    DrawLine(Game.FieldLeft, Game.FieldTop, Game.FieldRight, Game.FieldBottom, kMagenta, LineMode::Box);
    TextLocate(3, 1);
    TextPrint("Frames Per Second:" + StringFromInt16(Game.FramesPerSecond) + " ");
    TextPrint("Loop Enabled:" + StringFromInt16(Game.LoopEnabled) + " ");
    const int16 refilling = SoundPlaying(SoundHandles(kRefillSound)) ? -1 : 0;
    TextPrint(StringFromInt16(refilling) + " ");
    TextPrint("Zone: " + Game.ZoneName.Str());
    ImagePutAll(DebugImage, ComposeImage);
}

// "GAME OVER" goes onto the frame itself, also when the debug overlay was
// drawn: printed on the debug image after its copy it would never show.
void DrawGameOver() {
    const Handle dest = ImageGetDest();
    ImageSetDest(ComposeImage);
    FontSet(Game.FontLarge);
    TextLocate(20, 15);
    TextSetColor(kWhite);
    TextPrint("GAME OVER");
    ImageSetDest(dest);
}

// Grey = (r + g + b - 10) / divisor, rounded half to even and clamped; alpha
// is kept, so transparent pixels stay transparent.
Handle GreyCopy(Handle image, float divisor) {
    const int w = ImageWidth(image), h = ImageHeight(image);
    const Handle grey = ImageNew(w, h);
    const std::uint32_t* from = ImagePixels(image);
    std::uint32_t* to = ImagePixels(grey);
    // r + g + b takes only 766 values: one table instead of a division a pixel.
    std::array<std::uint32_t, 766> level{};
    for (int sum = 0; sum < 766; ++sum) {
        const float g = (static_cast<float>(sum) - 10) / divisor;
        level[sum] = static_cast<std::uint32_t>(std::clamp(std::nearbyint(g), 0.0f, 255.0f));
    }
    const std::size_t n = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < n; ++i) {
        float r, g, b, a;
        SplitColor(from[i], r, g, b, a);
        const std::uint32_t v = level[static_cast<int>(r + g + b)];
        to[i] = (static_cast<std::uint32_t>(a) << 24) | (v << 16) | (v << 8) | v;
    }
    ImageFree(image);
    // Freeing the image that was drawn or read leaves the shown page selected;
    // the grey copies always leave it so.
    ImageSetDest(ScreenGet());
    ImageSetSource(ScreenGet());
    return grey;
}

// A row of one colour to copy box rows from; it grows to the widest box of
// that colour and is refilled when the colour changes.
const std::uint32_t* ColourRow(Colour c, std::size_t n) {
    static std::vector<std::uint32_t> row;
    static Colour rowColour = 0;
    static std::size_t filled = 0;
    if (c != rowColour) {
        rowColour = c;
        filled = 0;
    }
    if (row.size() < n) row.resize(n);
    if (filled < n) {
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(filled), row.begin() + static_cast<std::ptrdiff_t>(n), c);
        filled = n;
    }
    return row.data();
}

// A coordinate as DrawLine takes it: halves to even, NaN draws nothing.
bool ToPixel(double v, int& out) {
    if (std::isnan(v)) return false;
    constexpr double kLimit = 1 << 30;
    out = static_cast<int>(std::nearbyint(std::clamp(v, -kLimit, kLimit)));
    return true;
}

}  // namespace

void FillOpaqueBox(Handle Image, double X1, double Y1, double X2, double Y2, Colour Fill) {
    if ((Fill >> 24) != 0xFF) {
        const Handle dest = ImageGetDest();
        ImageSetDest(Image);
        DrawLine(X1, Y1, X2, Y2, Fill, LineMode::BoxFill);
        ImageSetDest(dest);
        return;
    }
    int ax, ay, bx, by;
    if (!ToPixel(X1, ax) || !ToPixel(Y1, ay) || !ToPixel(X2, bx) || !ToPixel(Y2, by)) return;
    const int w = ImageWidth(Image), h = ImageHeight(Image);
    const int left = std::max(std::min(ax, bx), 0), right = std::min(std::max(ax, bx), w - 1);
    const int top = std::max(std::min(ay, by), 0), bottom = std::min(std::max(ay, by), h - 1);
    if (left > right || top > bottom) return;
    const std::size_t n = static_cast<std::size_t>(right - left + 1);
    const std::uint32_t* row = ColourRow(Fill, n);
    std::uint32_t* px = ImagePixels(Image);
    for (int y = top; y <= bottom; ++y)
        std::memcpy(px + static_cast<std::size_t>(y) * w + left, row, n * sizeof(std::uint32_t));
}

void ClearLayer(Handle Image, bool Transparent) {
    ImageSetDest(Image);
    TextLocate(1, 1);
    const int w = ImageWidth(Image), h = ImageHeight(Image);
    if (Transparent) std::memset(ImagePixels(Image), 0, static_cast<std::size_t>(w) * h * sizeof(std::uint32_t));
    else FillOpaqueBox(Image, 0, 0, w - 1, h - 1, ColorRgb(0, 0, 0));
}

void DrawFrame() {
    if (Game.RedrawHUD == 1) {
        DrawHUD();
        Game.RedrawHUD = 0;
    }
    // The bottom layer goes onto black in the same pass that clears.
    ImageSetDest(ComposeImage);
    if (CurrentZone.ZoneType == kZoneOverworld) {
        ImagePutAllOnBlack(WaterLayer, ComposeImage);
        ImagePutAll(MapLayer);
    } else {
        ImagePutAllOnBlack(MapLayer, ComposeImage);
    }
    ImagePutAll(SpriteLayer);
    if (CurrentZone.ZoneType == kZoneDungeonRoom) ImagePutAll(TopLayer);
    ImagePutAll(HudLayer);
    if (Game.DebugLevel != 0) DrawDebugOverlay();
    if (Game.GameOver == 1) DrawGameOver();
    ImagePutAll(ComposeImage, ScreenImage);
}

namespace {
// White on black cells: a line over light rock or snow stays readable. The
// background is the destination's own setting, so it is taken back at once.
void PrintOnBlack(const std::string& text, bool endLine) {
    TextSetColor(kWhite, ColorRgb(0, 0, 0));
    TextPrint(text, endLine);
    TextSetColor(kWhite, 0);
}
}  // namespace

void ShowText(std::string& Text) {
    if (static_cast<int>(Text.size()) > Game.MaxTextLength) ErrorRaise(kErrorTextTooLong);
    int row = kTextRow;
    while (!Text.empty() && Text.front() == '\r') {
        ++row;
        Text.erase(0, 1);
    }
    const int length = static_cast<int>(Text.size());
    const int column = Game.MaxTextLength / 2 - length / 2 + 7;

    // The line stays on the map layer until the zone is drawn again ...
    ImageSetDest(MapLayer);
    FontSet(Game.FontSmall);
    TextLocate(row, column);
    PrintOnBlack(Text, true);

    // ... and is typed on the shown page meanwhile.
    ImageSetDest(ScreenImage);
    FontSet(Game.FontSmall);
    TextLocate(row, column);
    for (char c : Text) {
        ClockDelay(kTypeDelay);
        // A handler may have drawn elsewhere during the wait.
        ImageSetDest(ScreenImage);
        PrintOnBlack(std::string(1, c), false);
        PlaySound("Text", -1);
    }
}

Handle MakeGreyCopy(Handle Image) { return GreyCopy(Image, 3); }
Handle MakeDimGreyCopy(Handle Image) { return GreyCopy(Image, 4); }

void SplitColor(Colour Pixel, float& R, float& G, float& B, float& A) {
    R = static_cast<float>((Pixel >> 16) & 0xFF);
    G = static_cast<float>((Pixel >> 8) & 0xFF);
    B = static_cast<float>(Pixel & 0xFF);
    A = static_cast<float>((Pixel >> 24) & 0xFF);
}
