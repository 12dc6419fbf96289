// Frame composition (which layer lies over which), the typed text line with
// its limits, and the grey copies.
#include <cmath>
#include <string>

#include "core/Engine.h"
#include "core/Frame.h"
#include "layers_fixture.h"

namespace {

using Box = std::array<int, 4>;
// What InkBox returns for an image with no pixel other than the background.
constexpr Box kNoInk = {-1, -1, -1, -1};

class FrameTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        // The text tests measure rows and columns in cells of these fonts, so both must load.
        LoadGameFonts(std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf");
        ASSERT_GT(Game.FontSmall, 0);
        ASSERT_GT(Game.FontLarge, 0);
    }

    // The smallest box around the pixels of an image that are not 0, as
    // (x1, y1, x2, y2); all -1 when every pixel is 0.
    static std::array<int, 4> InkBox(Handle image, Colour background = 0) {
        std::array<int, 4> box = {-1, -1, -1, -1};
        const int w = ImageWidth(image), h = ImageHeight(image);
        const std::uint32_t* px = ImagePixels(image);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[static_cast<std::size_t>(y) * w + x] != background) {
                    // Rows are scanned from the top down, so the first row hit stays as y1 and
                    // each later hit overwrites y2. x1 and x2 are the minimum and maximum over all
                    // rows.
                    if (box[0] < 0 || x < box[0]) box[0] = x;
                    if (box[1] < 0) box[1] = y;
                    box[2] = std::max(box[2], x);
                    box[3] = y;
                }
        return box;
    }
};

// ---------------------------------------------------------------- DrawFrame

// Six spots, each covered by a different stack of layers.
struct Spot {
    int x, y;
};
// All spots lie on row 300, and SetUp paints one more layer at each spot from left to right. The
// colour shown therefore names the topmost layer that takes part in the composition.
constexpr Spot kWaterOnly = {10, 300}, kMap = {20, 300}, kSprite = {30, 300}, kTop = {40, 300}, kHud = {50, 300},
               kNothing = {60, 300};

// Assumes a layer 1024 pixels wide.
void Put(Handle layer, Spot s, Colour c) { ImagePixels(layer)[s.y * 1024 + s.x] = c; }

class DrawFrameTest : public FrameTest {
protected:
    const Colour water = ColorRgb(0, 0, 200), map = ColorRgb(200, 0, 0), sprite = ColorRgb(0, 200, 0),
                 top = ColorRgb(200, 200, 0), hud = ColorRgb(200, 0, 200);

    void SetUp() override {
        FrameTest::SetUp();
        Fill(WaterLayer, water);
        for (Spot s : {kMap, kSprite, kTop, kHud}) Put(MapLayer, s, map);
        for (Spot s : {kSprite, kTop, kHud}) Put(SpriteLayer, s, sprite);
        for (Spot s : {kTop, kHud}) Put(TopLayer, s, top);
        Put(HudLayer, kHud, hud);
        // With no redraw asked for, DrawFrame keeps the HUD pixel painted here.
        Game.RedrawHUD = 0;
    }
    static Colour Shown(Spot s) { return Pixel(ScreenImage, s.x, s.y); }
};

TEST_F(DrawFrameTest, AnOverworldStacksWaterMapSpritesAndTheStatusBar) {
    // The zone type is left as the start values set it, and composes with water. The frame is
    // built in ComposeImage, which remains the destination.
    DrawFrame();
    EXPECT_EQ(water, Shown(kWaterOnly));
    EXPECT_EQ(map, Shown(kMap));
    EXPECT_EQ(sprite, Shown(kSprite));
    EXPECT_EQ(sprite, Shown(kTop)) << "no top layer outside a dungeon room";
    EXPECT_EQ(hud, Shown(kHud));
    EXPECT_EQ(ComposeImage, ImageGetDest());
}

TEST_F(DrawFrameTest, ADungeonRoomHasNoWaterButItsTopLayerOverTheSprites) {
    // Type 2 puts the map over black instead of over water, and puts the top layer over the
    // sprites.
    CurrentZone.ZoneType = 2;
    DrawFrame();
    EXPECT_EQ(ColorRgb(0, 0, 0), Shown(kWaterOnly));
    EXPECT_EQ(ColorRgb(0, 0, 0), Shown(kNothing));
    EXPECT_EQ(map, Shown(kMap));
    EXPECT_EQ(sprite, Shown(kSprite));
    EXPECT_EQ(top, Shown(kTop));
    EXPECT_EQ(hud, Shown(kHud));
}

TEST_F(DrawFrameTest, OtherZoneTypesShowNeitherWaterNorTop) {
    for (int type : {0, 3, 4, 5}) {
        CurrentZone.ZoneType = static_cast<int16>(type);
        DrawFrame();
        EXPECT_EQ(ColorRgb(0, 0, 0), Shown(kWaterOnly)) << type;
        EXPECT_EQ(sprite, Shown(kTop)) << type;
    }
}

TEST_F(DrawFrameTest, AHalfTransparentLayerBlendsWithWhatLiesBelow) {
    // Green at alpha 128 over map red 200 blends to red of about 200 × 127/255 = 100 and green of
    // about 255 × 128/255 = 128, with the result opaque.
    Put(SpriteLayer, kMap, ColorRgba(0, 255, 0, 128));
    DrawFrame();
    const Colour c = Shown(kMap);
    EXPECT_NEAR(ColorRed(c), 100, 2);
    EXPECT_NEAR(ColorGreen(c), 128, 2);
    EXPECT_EQ(255, ColorAlpha(c));
}

TEST_F(DrawFrameTest, TheStatusBarIsRedrawnOnceWhenAsked) {
    // The redraw leaves the HUD layer transparent (0) at this spot, so the sprite beneath shows,
    // and the request flag is reset.
    Game.RedrawHUD = 1;
    DrawFrame();
    EXPECT_EQ(0, Game.RedrawHUD);
    EXPECT_EQ(0u, Pixel(HudLayer, kHud.x, kHud.y)) << "the status bar was drawn anew";
    EXPECT_EQ(sprite, Shown(kHud));
}

TEST_F(DrawFrameTest, AtDebugLevelZeroTheDebugImageIsNeitherDrawnNorShown) {
    Put(DebugImage, kNothing, ColorRgb(1, 2, 3));
    DrawFrame();
    EXPECT_EQ(water, Shown(kNothing));
    // At level 0 the debug image is not even cleared, so only the pixel put here remains.
    EXPECT_EQ((Box{60, 300, 60, 300}), InkBox(DebugImage));
}

TEST_F(DrawFrameTest, TheDebugOverlayOutlinesThePlayFieldAndPrintsFourLines) {
    Game.DebugLevel = 1;
    Game.FieldLeft = 123;
    Game.FieldTop = 306;
    Game.FieldRight = 892;
    Game.FieldBottom = 667;
    DrawFrame();
    const Colour magenta = ColorRgb(255, 0, 255);
    EXPECT_EQ(magenta, Shown({123, 400}));
    EXPECT_EQ(magenta, Shown({892, 400}));
    EXPECT_EQ(magenta, Shown({500, 306}));
    EXPECT_EQ(magenta, Shown({500, 667}));
    EXPECT_EQ(water, Shown({500, 500})) << "only the outline";
    EXPECT_EQ(DebugImage, ImageGetDest());
    // Four lines printed from row 3 leave the cursor at row 7, and the ink starts within row 3,
    // between 2h and 3h.
    EXPECT_EQ(7, TextCursorRow()) << "four lines from row 3";
    // The text lies in rows 3 to 6 of the debug image's font.
    const int h = FontHeight(FontGet());
    const std::array<int, 4> ink = InkBox(DebugImage);
    EXPECT_GE(ink[1], 2 * h);
    EXPECT_LT(ink[1], 3 * h);
}

TEST_F(DrawFrameTest, GameOverIsPrintedOnTheFrameAtEveryDebugLevel) {
    for (int level : {0, 1}) {
        Game.DebugLevel = static_cast<int16>(level);
        Game.GameOver = 1;
        DrawFrame();
        // Row 20, column 15 of the large font: y from 19 cells down, x from 14 cells in.
        const int w = FontWidth(Game.FontLarge), h = FontHeight(Game.FontLarge);
        const Colour white = ColorRgb(255, 255, 255);
        int whites = 0;
        // Nine cells of the large font on its row 20 are checked, and more than 50 white pixels
        // there show that text was printed.
        for (int y = 19 * h; y < 20 * h; ++y)
            for (int x = 14 * w; x < 23 * w; ++x) whites += Pixel(ScreenImage, x, y) == white;
        EXPECT_GT(whites, 50) << "debug level " << level;
    }
}

// ---------------------------------------------------------------- ShowText

TEST_F(FrameTest, ShowTextAcceptsFortySevenCharactersAndRaises92Above) {
    std::string ok(47, 'x');
    EXPECT_EQ(0u, RaisedCode([&] { ShowText(ok); }));

    Fill(MapLayer, 0);
    const double before = headless::Now();
    // Leading returns count toward the limit of 47, so each of these has 48 characters. The error
    // is raised before anything is drawn or any time passes.
    for (std::string tooLong : {std::string(48, 'x'), "\r" + std::string(47, 'x'), std::string("\r\r") + std::string(46, 'x')}) {
        EXPECT_EQ(92u, RaisedCode([&] { ShowText(tooLong); }));
        EXPECT_EQ(kNoInk, InkBox(MapLayer)) << "nothing drawn before the error";
    }
    EXPECT_EQ(before, headless::Now());
}

struct PlaceCase {
    std::string text;
    int row, column;
    std::string left;  // the caller's variable afterwards
};

TEST_F(FrameTest, ShowTextCentresItsLineAndMovesItDownByEachLeadingReturn) {
    // A line is centred at column 30 minus half its length, rounded down: 2 characters give 29, 10
    // and 11 give 25, 47 give 7. Each leading return moves it down from row 20 by one row and is
    // stripped from the caller's string.
    const PlaceCase cases[] = {
        {"0123456789", 20, 25, "0123456789"},
        {"01234567890", 20, 25, "01234567890"},
        {"Hi", 20, 29, "Hi"},
        {"\rHi", 21, 29, "Hi"},
        {"\r\rHi", 22, 29, "Hi"},
        {std::string(47, 'w'), 20, 7, std::string(47, 'w')},
    };
    const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.left);
        Fill(MapLayer, 0);
        std::string text = c.text;
        ShowText(text);
        EXPECT_EQ(c.left, text);
        // On the map layer, in the cells of its row and columns.
        const std::array<int, 4> ink = InkBox(MapLayer);
        EXPECT_GE(ink[0], (c.column - 1) * w);
        EXPECT_LT(ink[2], (c.column - 1 + static_cast<int>(c.left.size())) * w);
        EXPECT_GE(ink[1], (c.row - 1) * h);
        EXPECT_LT(ink[3], c.row * h);
        // Typed on the shown page, whose cursor stops after the last character.
        EXPECT_EQ(ScreenImage, ImageGetDest());
        EXPECT_EQ(c.row, TextCursorRow());
        EXPECT_EQ(c.column + static_cast<int>(c.left.size()), TextCursorColumn());
    }
}

TEST_F(FrameTest, ShowTextTypesOneCharacterEvery011Seconds) {
    std::string text = "Hello";
    const double before = headless::Now();
    ShowText(text);
    // Five characters at 0.11 seconds each take 0.55 seconds of the headless clock.
    EXPECT_NEAR(0.55, headless::Now() - before, 1e-6);

    Fill(MapLayer, 0);
    std::string empty;
    const double start = headless::Now();
    ShowText(empty);
    EXPECT_EQ(start, headless::Now()) << "an empty line types nothing";
    EXPECT_EQ(kNoInk, InkBox(MapLayer));
    ImageSetDest(MapLayer);
    // An empty line types nothing and takes no time, yet it still moves the map layer's cursor
    // down to row 21.
    EXPECT_EQ(21, TextCursorRow()) << "but its line was ended on the map layer";
}

// White rock or snow behind the line: the cells of the text are black, so the
// white letters stay readable, and later prints on the layer get no black.
TEST_F(FrameTest, ShowTextPrintsWhiteOnBlackCellsOfTheMapLayer) {
    const Colour rock = 0xFFFFFFFFu;
    for (Handle layer : {MapLayer, ScreenImage}) Fill(layer, rock);
    std::string text = "I";
    ShowText(text);
    for (Handle layer : {MapLayer, ScreenImage}) {
        const int w = FontWidth(Game.FontSmall), h = FontHeight(Game.FontSmall);
        // A single character is centred at column 30 - 0 = 30, so its cell starts 29 widths in and
        // 19 heights down.
        const int x0 = 29 * w, y0 = 19 * h;  // row 20, column 30
        int black = 0, white = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Colour c = ImagePixels(layer)[y * 1024 + x];
                black += c == 0xFF000000u;
                white += c == rock;
            }
        EXPECT_GT(black, w * h / 2) << "the cell is black behind the letter";
        EXPECT_GT(white, 0) << "the letter is white";
    }
    ImageSetDest(MapLayer);
    Fill(MapLayer, rock);
    TextLocate(2, 2);
    TextPrint("I", false);
    int black = 0;
    for (int i = 0; i < 1024 * 768; ++i) black += ImagePixels(MapLayer)[i] == 0xFF000000u;
    // A later print on the map layer puts no black behind its letters.
    EXPECT_EQ(0, black) << "the black cells were only for the line";
}

// ---------------------------------------------------------------- grey copies

struct GreyCase {
    Colour in;
    Colour grey, dim;  // (r + g + b - 10) / 3 and / 4, rounded half to even, clamped
};

TEST_F(FrameTest, GreyCopiesAverageTheChannelsLessTenAndKeepAlpha) {
    const GreyCase cases[] = {
        {0xFFFFFFFF, 0xFFFCFCFC, 0xFFBDBDBD},  // 251.67 -> 252, 188.75 -> 189
        {0xFF000000, 0xFF000000, 0xFF000000},  // -3.33 and -2.5 clamp to 0
        {0x00000000, 0x00000000, 0x00000000},  // transparent stays transparent
        {0x00FFFFFF, 0x00FCFCFC, 0x00BDBDBD},
        {0x80102030, 0x801D1D1D, 0x80161616},  // 86: 28.67 -> 29, 21.5 -> 22
        {0xFF0A141E, 0xFF111111, 0xFF0C0C0C},  // 50: 16.67 -> 17, 12.5 -> 12
        {0xFF0A1422, 0xFF121212, 0xFF0E0E0E},  // 54: 18, 13.5 -> 14
        {0x7FFF0000, 0x7F525252, 0x7F3D3D3D},  // 245: 81.67 -> 82, 61.25 -> 61
        {0xFF050505, 0xFF020202, 0xFF010101},  // 5: 1.67 -> 2, 1.25 -> 1
    };
    constexpr int n = sizeof cases / sizeof cases[0];
    // Row 2 repeats row 1, which checks every row. Each copy frees the image it is given and
    // leaves the screen as both destination and source.
    for (int dim = 0; dim < 2; ++dim) {
        const Handle image = ImageNew(n, 2);
        for (int i = 0; i < n; ++i) ImagePixels(image)[i] = ImagePixels(image)[n + i] = cases[i].in;
        ImageSetDest(image);
        ImageSetSource(image);
        const Handle grey = dim ? MakeDimGreyCopy(image) : MakeGreyCopy(image);
        EXPECT_EQ(n, ImageWidth(grey));
        EXPECT_EQ(2, ImageHeight(grey));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(dim ? cases[i].dim : cases[i].grey, ImagePixels(grey)[i]) << std::hex << cases[i].in;
            EXPECT_EQ(ImagePixels(grey)[i], ImagePixels(grey)[n + i]);
        }
        EXPECT_EQ(258u, RaisedCode([&] { ImageWidth(image); })) << "the given image is freed";
        EXPECT_EQ(ScreenGet(), ImageGetDest());
        EXPECT_EQ(ScreenGet(), ImageGetSource());
        ImageFree(grey);
    }
}

TEST_F(FrameTest, AGreyCopyOfALayerReplacesIt) {
    Fill(HudLayer, 0xFFFFFFFF);
    ImagePixels(HudLayer)[5] = 0;
    // The original layer is freed, so the copy must be assigned back. A fully transparent 0 stays
    // 0.
    HudLayer = MakeGreyCopy(HudLayer);
    EXPECT_EQ(0xFFFCFCFCu, Pixel(HudLayer, 0, 0));
    EXPECT_EQ(0u, Pixel(HudLayer, 5, 0));
    EXPECT_EQ(1024, ImageWidth(HudLayer));
}

TEST_F(FrameTest, GreyCopyOfSomethingThatIsNoImageRaises258) {
    EXPECT_EQ(258u, RaisedCode([] { MakeGreyCopy(987654); }));
}

// ---------------------------------------------------------------- fast boxes

TEST_F(FrameTest, AnOpaqueFastBoxCoversExactlyTheBoxOfDrawLine) {
    // Halves on both sides of even and odd, reversed corners, boxes off every
    // edge, a single pixel, NaN, huge values.
    const double nan = std::nan("");
    const std::array<double, 4> boxes[] = {
        {10, 10, 20, 20},     {10.5, 11.5, 20.5, 21.5}, {20, 20, 10, 10},       {-5, -5, 3, 3},
        {60, 30, 80, 50},     {-100, 10, 1000, 12},     {5.49, 5.51, 5.5, 6.5}, {30, 30, 30, 30},
        {nan, 1, 5, 5},       {1e12, -1e12, 2, 3},      {70, 70, 90, 40},       {63.5, 47.5, 64.5, 48.5},
    };
    const Colour colours[] = {ColorRgb(20, 0, 20), ColorRgb(30, 5, 3), ColorRgba(200, 100, 0, 128)};
    // Each box and colour is drawn with DrawLine's box fill into slow and with FillOpaqueBox into
    // fast, and the two results must match pixel for pixel. The colours include one at alpha 128.
    const Handle fast = ImageNew(64, 48), slow = ImageNew(64, 48);
    for (const auto& b : boxes)
        for (Colour c : colours) {
            // The half-transparent background lets any pixel that is blended, skipped or drawn too
            // many show as a difference.
            Fill(fast, 0x80112233);
            Fill(slow, 0x80112233);
            ImageSetDest(slow);
            DrawLine(b[0], b[1], b[2], b[3], c, LineMode::BoxFill);
            ImageSetDest(ScreenImage);
            FillOpaqueBox(fast, b[0], b[1], b[2], b[3], c);
            // FillOpaqueBox draws into the image it is given without changing the destination.
            EXPECT_EQ(ScreenImage, ImageGetDest());
            bool same = true;
            for (int i = 0; i < 64 * 48; ++i) same &= ImagePixels(fast)[i] == ImagePixels(slow)[i];
            EXPECT_TRUE(same) << b[0] << "," << b[1] << " - " << b[2] << "," << b[3] << " colour " << std::hex << c;
        }
}

TEST_F(FrameTest, ClearLayerLeavesOpaqueOrTransparentBlackAndTheCursorHome) {
    Fill(SpriteLayer, 0xFF445566);
    ImageSetDest(SpriteLayer);
    TextLocate(5, 7);
    // With true the layer becomes transparent 0, and without it opaque black. Both put the text
    // cursor at (1, 1) and leave the layer as the destination.
    ClearLayer(SpriteLayer, true);
    EXPECT_EQ(kNoInk, InkBox(SpriteLayer));
    EXPECT_EQ(1, TextCursorRow());
    EXPECT_EQ(1, TextCursorColumn());
    ClearLayer(SpriteLayer);
    EXPECT_EQ(kNoInk, InkBox(SpriteLayer, 0xFF000000));
    EXPECT_EQ(SpriteLayer, ImageGetDest());
}

TEST(SplitColor, TakesAColourApart) {
    float r, g, b, a;
    // The colour is read as alpha, red, green, blue from the top byte down, each as a float from 0
    // to 255: 0x80 is 128, 0x40 is 64.
    SplitColor(0x80FF4001u, r, g, b, a);
    EXPECT_EQ(255, r);
    EXPECT_EQ(64, g);
    EXPECT_EQ(1, b);
    EXPECT_EQ(128, a);
}

}  // namespace
