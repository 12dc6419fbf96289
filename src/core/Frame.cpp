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
#include "core/Update.h"
#include "sound/Audio.h"
#include "ui/UI.h"
#include "world/Environment.h"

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

// A coordinate as DrawLine takes it: halves to even, NaN draws nothing.
bool ToPixel(double v, int& out) {
    if (std::isnan(v)) return false;
    constexpr double kLimit = 1 << 30;
    out = static_cast<int>(std::nearbyint(std::clamp(v, -kLimit, kLimit)));
    return true;
}

// ---------------------------------------------------------------- the page

// The layers of the page, bottom first. All but the sprite layer change
// rarely: they are kept composed in a page of their own, and the frame is
// composed again only where a layer changed or a sprite is or was.
struct LayerStack {
    Handle bottom;      // put onto black
    Handle belowSprites;  // 0 where there is none
    Handle aboveSprites;  // 0 where there is none
    Handle hud;
};

LayerStack StackFor(int zoneType) {
    if (zoneType == kZoneOverworld) return {WaterLayer, MapLayer, 0, HudLayer};
    return {MapLayer, 0, zoneType == kZoneDungeonRoom ? TopLayer : 0, HudLayer};
}

LayerStack CurrentStack() { return StackFor(CurrentZone.ZoneType); }

// Every layer of the stack, sprites included, put over area of dest.
void ComposeArea(const LayerStack& s, Handle dest, const ChangedArea& area, bool withSprites) {
    ImagePutArea(s.bottom, dest, area, true);
    if (s.belowSprites != 0) ImagePutArea(s.belowSprites, dest, area);
    if (withSprites) ImagePutArea(SpriteLayer, dest, area);
    if (s.aboveSprites != 0) ImagePutArea(s.aboveSprites, dest, area);
    if (s.hud != 0) ImagePutArea(s.hud, dest, area);
}

void ComposeWhole(const LayerStack& s) {
    // The bottom layer goes onto black in the same pass that clears.
    ImagePutAllOnBlack(s.bottom, ComposeImage);
    if (s.belowSprites != 0) ImagePutAll(s.belowSprites);
    ImagePutAll(SpriteLayer);
    if (s.aboveSprites != 0) ImagePutAll(s.aboveSprites);
    if (s.hud != 0) ImagePutAll(s.hud);
}

// What the last composition by changes was made from: the images (by
// serial, as a handle may name a new image) and the area the sprites covered.
struct Composed {
    std::array<std::uint64_t, 7> images{};  // the stack's, sprites, the frame, the shown page
    Handle statics = 0;                     // the stack without sprites, composed
    std::uint64_t staticsSerial = 0;
    ChangedArea sprites;
    ChangedArea frame;  // composed since last shown, for the shown page
    // The opaque tiles of each layer above the bottom one: there a change of
    // the bottom layer (the overworld's moving water) cannot show.
    std::array<ChangedArea, 3> opaque;
};
Composed composed;

// The page the static layers are composed in, of the frame's size.
void KeepStatics(int w, int h) { KeepImage(composed.statics, composed.staticsSerial, w, h); }

// The static page brought up to date where its layers changed, and that area
// kept for the frame; false (and nothing done) when the layers are not all of
// the frame's size.
bool ComposeStatics(const LayerStack& s) {
    const int w = ImageWidth(ComposeImage), h = ImageHeight(ComposeImage);
    const std::array<Handle, 7> images = {s.bottom, s.belowSprites, s.aboveSprites, s.hud, SpriteLayer, ComposeImage,
                                          ScreenImage};
    for (Handle im : images)
        if (im != 0 && (ImageWidth(im) != w || ImageHeight(im) != h)) {
            composed.images = {};
            return false;
        }
    std::array<std::uint64_t, 7> serials{};
    for (std::size_t i = 0; i < images.size(); ++i) serials[i] = images[i] != 0 ? ImageSerial(images[i]) : 0;

    ChangedArea statics(w, h);
    const bool kept = composed.staticsSerial != 0 && ImageSerial(composed.statics) == composed.staticsSerial;
    if (serials != composed.images || !kept || ImageWidth(composed.statics) != w ||
        ImageHeight(composed.statics) != h) {
        KeepStatics(w, h);  // composed whole below
        composed.images = serials;
        composed.sprites.Resize(w, h);
        composed.frame.Resize(w, h);
        statics.AddAll();
        for (ChangedArea& a : composed.opaque) a.Resize(w, h);
    }
    ChangedArea hidden(w, h);
    const std::array<Handle, 3> above = {s.belowSprites, s.aboveSprites, s.hud};
    for (std::size_t i = 0; i < above.size(); ++i) {
        if (above[i] == 0) continue;
        ChangedArea redo = statics;  // everything after a fresh start
        redo.Add(ImageChanges(above[i]));
        if (!redo.Empty()) ImageOpaqueTiles(above[i], redo, composed.opaque[i]);
        hidden.Add(composed.opaque[i]);
        statics.Add(ImageChanges(above[i]));
        ImageForgetChanges(above[i]);
    }
    ChangedArea bottom(w, h);
    bottom.Add(ImageChanges(s.bottom));
    bottom.Remove(hidden);
    statics.Add(bottom);
    ImageForgetChanges(s.bottom);
    ComposeArea(s, composed.statics, statics, false);
    composed.frame.Add(statics);
    return true;
}

// The frame composed again where it changed, with ComposeImage's text
// cursor home as a whole composition leaves it; false (and nothing done) when
// the layers are not all of the frame's size, for a whole composition.
bool ComposeChanged(const LayerStack& s) {
    if (!ComposeStatics(s)) return false;
    const int w = ImageWidth(ComposeImage), h = ImageHeight(ComposeImage);

    // Outside the sprites' area the sprite layer is clear, so the frame there
    // is the static page.
    ChangedArea sprites(w, h);
    if (ImageZeroOutsideChanges(SpriteLayer)) sprites.Add(ImageChanges(SpriteLayer));
    else sprites.AddAll();
    ChangedArea& frame = composed.frame;  // the statics' changes so far
    frame.Add(composed.sprites);
    frame.Add(ImageChanges(ComposeImage));  // drawn on by others since
    frame.Remove(sprites);
    ImageCopyArea(composed.statics, ComposeImage, frame);
    ComposeArea(s, ComposeImage, sprites, true);
    frame.Add(sprites);
    composed.sprites = sprites;
    ImageForgetChanges(ComposeImage);
    TextLocate(1, 1);
    return true;
}

// The changed parts of the frame onto the shown page, and where either was
// drawn on since.
void ShowChanged() {
    ChangedArea& area = composed.frame;
    area.Add(ImageChanges(ComposeImage));
    area.Add(ImageChanges(ScreenImage));
    ImagePutArea(ComposeImage, ScreenImage, area);
    ImageForgetChanges(ScreenImage);
    area.Clear();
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
    ImageFillBox(Image, left, top, right, bottom, Fill);
}

void ClearLayer(Handle Image, bool Transparent) {
    ImageSetDest(Image);
    TextLocate(1, 1);
    if (Transparent) ImageClearTransparent(Image);
    else FillOpaqueBox(Image, 0, 0, ImageWidth(Image) - 1, ImageHeight(Image) - 1, ColorRgb(0, 0, 0));
}

void KeepImage(Handle& image, std::uint64_t& serial, int width, int height) {
    const bool kept = serial != 0 && ImageSerial(image) == serial;
    if (kept && ImageWidth(image) == width && ImageHeight(image) == height) return;
    if (kept) ImageFree(image);
    image = ImageNew(width, height);
    serial = ImageSerial(image);
}

namespace {
// The images the passes of play in a zone of this type draw on, the static
// page made if need be, each handed to `faultIn`. Not the status bar layer:
// play draws its band only, which stays held, and a shade the rest of it.
template <typename FaultIn>
void PlayImages(int zoneType, FaultIn faultIn) {
    const LayerStack stack = StackFor(zoneType);
    for (Handle im : {stack.bottom, stack.belowSprites, stack.aboveSprites, SpriteLayer, CollisionImage,
                      ComposeImage, ScreenImage})
        if (im != 0) faultIn(im);
    if (Game.DebugLevel == 0) {
        KeepStatics(ImageWidth(ComposeImage), ImageHeight(ComposeImage));
        faultIn(composed.statics);
    }
}
}  // namespace

void PrepareForPlayAhead(int zoneType) {
    PlayImages(zoneType, [](Handle im) { ImageFaultInAhead(im); });
    PrepareKeptTerrain(zoneType, true);
}

void PrepareForPlay() {
    PlayImages(CurrentZone.ZoneType, [](Handle im) { ImageFaultIn(im); });
    // The top layer shows in dungeon rooms only; elsewhere the zone's drawing
    // left it clear, and its memory waits for the next room unheld.
    if (CurrentZone.ZoneType != kZoneDungeonRoom) ImageGiveBack(TopLayer);
    if (CurrentZone.ZoneType == kZoneOverworld) BringWaterBack();
    else GiveWaterBack();
    // The static page is composed by the first pass of play: the pass that
    // loads the zone is the longer one.
    PrepareKeptTerrain(CurrentZone.ZoneType);
}

void DrawFrame() {
    if (Game.RedrawHUD == 1) {
        DrawHUD();
        Game.RedrawHUD = 0;
    }
    const LayerStack stack = CurrentStack();
    ImageSetDest(ComposeImage);
    if (Game.DebugLevel != 0 || !ComposeChanged(stack)) {
        composed.images = {};  // the next composition by changes starts afresh
        ComposeWhole(stack);
        if (Game.DebugLevel != 0) DrawDebugOverlay();
        if (Game.GameOver == 1) DrawGameOver();
        ImagePutAll(ComposeImage, ScreenImage);
        return;
    }
    if (Game.GameOver == 1) DrawGameOver();
    ShowChanged();
}

void DrawTitleFrame() {
    const LayerStack stack{MapLayer, 0, 0, 0};
    ImageSetDest(ComposeImage);
    if (ComposeChanged(stack)) {
        ShowChanged();
        return;
    }
    composed.images = {};
    ComposeWhole(stack);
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
    TypeLine(Text, row);
}

int TextColumn(int Length) { return Game.MaxTextLength / 2 - Length / 2 + 7; }

void TypeLine(const std::string& Line, int Row) {
    const int column = TextColumn(static_cast<int>(Line.size()));

    // The line stays on the map layer until the zone is drawn again ...
    ImageSetDest(MapLayer);
    FontSet(Game.FontSmall);
    TextLocate(Row, column);
    PrintOnBlack(Line, true);

    // ... and is typed on the shown page meanwhile.
    ImageSetDest(ScreenImage);
    FontSet(Game.FontSmall);
    TextLocate(Row, column);
    for (char c : Line) {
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
