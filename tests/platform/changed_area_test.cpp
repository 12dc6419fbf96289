/*
 * Tests ChangedArea, which marks the changed parts of an image as whole tiles, 32 pixels on a side
 * as the expected rectangles show, cut at the image's right and bottom edges. ForEachRect gives
 * one rectangle per tile row, with neighbouring marked tiles joined; ForEachBlock also joins rows
 * whose runs are equal. The image tests check that every writer marks the tiles it touched, that a
 * clear knows which parts are already zero, and that a given-back layer holds no memory. They also
 * check that tile alphas and area puts match a pixel-by-pixel reference.
 */
#include "changed_area.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "image_blend.h"
#include "image_store.h"
#include "platform_fixture.h"

namespace {

using Rect = std::array<int, 4>;

// Keeps ForEachRect's order, so the tests compare the order as well as the rectangles.
std::vector<Rect> Rects(const ChangedArea& a) {
    std::vector<Rect> out;
    a.ForEachRect([&](int l, int t, int r, int b) { out.push_back({l, t, r, b}); });
    return out;
}

TEST(ChangedAreaTest, MarksWholeTilesCutToTheImageAndJoinsRunsOfARow) {
    struct Case {
        const char* what;
        Rect add;
        std::vector<Rect> rects;
    };
    // All on a 100x70 image, whose last tile column is 96 to 99 and last tile row 64 to 69.
    // "across a tile edge" touches two tiles of row 0, joined into one rectangle; "the ragged last
    // tiles" is cut at 99 and 69 and spans two tile rows, so it gives one rectangle per row; a
    // reversed rectangle or one wholly outside marks nothing.
    const Case cases[] = {
        {"one pixel", {40, 40, 40, 40}, {{32, 32, 63, 63}}},
        {"across a tile edge", {31, 0, 32, 0}, {{0, 0, 63, 31}}},
        {"off the image", {-50, -50, -1, 10}, {}},
        {"reversed", {10, 10, 5, 5}, {}},
        {"the ragged last tiles", {90, 60, 500, 500}, {{64, 32, 99, 63}, {64, 64, 99, 69}}},
    };
    for (const Case& c : cases) {
        ChangedArea a(100, 70);
        a.Add(c.add[0], c.add[1], c.add[2], c.add[3]);
        EXPECT_EQ(c.rects, Rects(a)) << c.what;
        EXPECT_EQ(c.rects.empty(), a.Empty()) << c.what;
    }
}

TEST(ChangedAreaTest, UnionAndDifferenceOfAreas) {
    ChangedArea a(128, 64), b(128, 64);
    a.Add(0, 0, 63, 31);
    b.Add(32, 0, 127, 31);
    // a's tiles 0 to 63 and b's 32 to 127 share one tile, so the union is one run across the row.
    a.Add(b);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 127, 31}}), Rects(a));
    // Only the tile b never had, 0 to 31, is left.
    a.Remove(b);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 31, 31}}), Rects(a));
    // Removing an area from itself empties it.
    a.Remove(a);
    EXPECT_TRUE(a.Empty());
    ChangedArea c(128, 64);  // a rectangle taken out of part of it: the rest stays
    c.AddAll();
    // Takes the left two tile columns out of both tile rows; the right half stays, one rectangle
    // per row.
    c.Remove(0, 0, 63, 63);
    EXPECT_FALSE(c.Empty());
    EXPECT_EQ((std::vector<Rect>{{64, 0, 127, 31}, {64, 32, 127, 63}}), Rects(c));
    ChangedArea other(10, 10);  // another size: the whole area
    other.Add(0, 0, 0, 0);
    // b had only tile row 0; adding the area of another size marks all of b, so the second tile
    // row appears.
    b.Add(other);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 127, 31}, {0, 32, 127, 63}}), Rects(b));
}

// Each pixel's count of rectangles covering it.
std::vector<int> Coverage(int w, int h, const std::vector<Rect>& rects) {
    // Indexed as y * w + x, so every rectangle passed must lie within w by h.
    std::vector<int> n(static_cast<std::size_t>(w) * h);
    for (const Rect& r : rects)
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) ++n[static_cast<std::size_t>(y) * w + x];
    return n;
}

TEST(ChangedAreaTest, BlocksJoinEqualRunsOfRowsAndCoverTheAreaOnce) {
    struct Case {
        const char* what;
        std::vector<Rect> add;
        std::vector<Rect> blocks;  // sorted
    };
    // Each case adds rectangles to a 100x70 area; blocks are sorted because ForEachBlock's order
    // is not checked. In "a column with a wider row in it" the middle tile row runs 0 to 99, so it
    // stands alone and splits the column into three blocks; in "a gap between two rows" the
    // unmarked tile rows 32 to 63 keep the two blocks apart.
    const Case cases[] = {
        {"a column", {{40, 0, 70, 69}}, {{32, 0, 95, 69}}},
        {"a column with a wider row in it", {{40, 0, 70, 69}, {0, 40, 99, 40}},
         {{0, 32, 99, 63}, {32, 0, 95, 31}, {32, 64, 95, 69}}},
        {"two columns side by side", {{0, 0, 10, 69}, {70, 0, 80, 69}}, {{0, 0, 31, 69}, {64, 0, 95, 69}}},
        {"a column that narrows", {{0, 0, 63, 31}, {0, 32, 31, 69}}, {{0, 0, 63, 31}, {0, 32, 31, 69}}},
        {"a gap between two rows", {{0, 0, 10, 10}, {0, 64, 10, 69}}, {{0, 0, 31, 31}, {0, 64, 31, 69}}},
        {"the whole image", {{0, 0, 99, 69}}, {{0, 0, 99, 69}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        ChangedArea a(100, 70);
        for (const Rect& r : c.add) a.Add(r[0], r[1], r[2], r[3]);
        std::vector<Rect> blocks;
        a.ForEachBlock([&](int l, int t, int r, int b) { blocks.push_back({l, t, r, b}); });
        std::sort(blocks.begin(), blocks.end());
        EXPECT_EQ(c.blocks, blocks) << c.what;
        // The blocks must cover exactly the pixels the rectangles cover, and none twice, so
        // joining rows neither loses nor overlaps tiles.
        const std::vector<int> once = Coverage(100, 70, blocks);
        EXPECT_EQ(Coverage(100, 70, Rects(a)), once) << c.what;
        EXPECT_TRUE(std::all_of(once.begin(), once.end(), [](int n) { return n <= 1; })) << c.what;
    }
}

class ImageChangesTest : public PlatformTest {};

TEST_F(ImageChangesTest, EveryWriterMarksWhatItTouched) {
    const Handle im = ImageNew(256, 128);
    const Handle dot = ImageNew(4, 4);
    struct Case {
        const char* what;
        void (*write)(Handle im, Handle dot);
        std::vector<Rect> rects;
    };
    // Each writer draws on a 256x128 image made the drawing target after its changes are
    // forgotten, so only its own tiles are expected. Handing out the pixel pointer marks the whole
    // image, all four tile rows, since the caller can then write anywhere.
    const Case cases[] = {
        {"pixel", [](Handle, Handle) { DrawPixel(70, 40, 0xFFFFFFFFu); }, {{64, 32, 95, 63}}},
        {"box", [](Handle, Handle) { DrawLine(0, 0, 40, 10, 0x80FFFFFFu, LineMode::BoxFill); }, {{0, 0, 63, 31}}},
        {"put", [](Handle im, Handle dot) { ImagePutAt(dot, im, 100, 100); }, {{96, 96, 127, 127}}},
        {"text", [](Handle, Handle) { TextLocate(1, 1); TextPrint("A", false); }, {{0, 0, 31, 31}}},
        {"fill box", [](Handle im, Handle) { ImageFillBox(im, 200, 0, 300, 0, 0xFF000000u); }, {{192, 0, 255, 31}}},
        {"pixels handed out", [](Handle im, Handle) { ImagePixels(im); }, {{0, 0, 255, 31}, {0, 32, 255, 63},
                                                                          {0, 64, 255, 95}, {0, 96, 255, 127}}},
    };
    for (const Case& c : cases) {
        ImageForgetChanges(im);
        ImageSetDest(im);
        c.write(im, dot);
        EXPECT_EQ(c.rects, Rects(ImageChanges(im))) << c.what;
    }
}

TEST_F(ImageChangesTest, ATransparentClearClearsOnlyWhatWasWrittenWhenTheRestIsKnownClear) {
    const Handle im = ImageNew(64, 64);
    // A new image counts as zero outside its changes, so the clear need only zero the box drawn.
    EXPECT_TRUE(ImageZeroOutsideChanges(im));
    ImageSetDest(im);
    DrawLine(0, 0, 3, 3, 0xFF00FF00u, LineMode::BoxFill);
    ImageClearTransparent(im);
    EXPECT_EQ(std::vector<Colour>(64 * 64, 0u), PixelsOf(im));
    ImageForgetChanges(im);  // the rest is no longer known clear: the next clear is whole
    EXPECT_FALSE(ImageZeroOutsideChanges(im));
    images::Get(im).px[63 * 64 + 63] = 0xFF0000FFu;  // unseen
    // With nothing known clear this clear covers the whole image, which the far-corner pixel
    // written directly proves; afterwards the image is known clear again.
    ImageClearTransparent(im);
    EXPECT_EQ(std::vector<Colour>(64 * 64, 0u), PixelsOf(im));
    EXPECT_TRUE(ImageZeroOutsideChanges(im));
}

// A layer drawn, composed (its changes forgotten) and cleared: where it was
// drawn must be composed again, or the page keeps what is gone.
TEST_F(ImageChangesTest, AClearMarksWhatWasDrawnSinceTheLastClearAsChanged) {
    // The two boxes lie in tiles {0,0,63,31} and {96,32,127,63}; though their change marks are
    // forgotten after each, the clear still reports both as changed.
    const Handle im = ImageNew(128, 64);
    ImageFillBox(im, 0, 0, 40, 10, 0xFF00FF00u);
    ImageForgetChanges(im);
    ImageFillBox(im, 100, 40, 100, 40, 0xFF00FF00u);
    ImageForgetChanges(im);
    ImageClearTransparent(im);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 63, 31}, {96, 32, 127, 63}}), Rects(ImageChanges(im)));
    ImageClearTransparent(im);  // nothing drawn since: nothing more to redo
    EXPECT_TRUE(ImageChanges(im).Empty());

    const Handle copy = ImageCopy(im);  // pixels of unknown origin: all of it
    ImageClearTransparent(copy);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 127, 31}, {0, 32, 127, 63}}), Rects(ImageChanges(copy)));
}

// The shown page cleared after the display had it: what it showed there is
// gone, so the display gets the page again.
TEST_F(ImageChangesTest, AShownPageClearedAfterItsHandOverIsHandedOverAgain) {
    const Handle page = ImageNew(64, 64);
    ScreenSet(page);
    ImageClearTransparent(page);  // known clear but where it is drawn on next
    ImageFillBox(page, 0, 0, 3, 3, 0xFF00FF00u);
    ScreenPresentWhenDue();
    // Presents counts hand-overs to the headless display; the next call finds nothing changed and
    // hands nothing over.
    const int handed = headless::Presents();
    ScreenPresentWhenDue();
    EXPECT_EQ(handed, headless::Presents()) << "nothing new";
    // The box drawn since the earlier clear is wiped from the shown page, so one more hand-over
    // must follow.
    ImageClearTransparent(page);
    ScreenPresentWhenDue();
    EXPECT_EQ(handed + 1, headless::Presents()) << "the box is gone";
}

// Pages of the layer's memory the system holds for it now.
std::size_t ResidentPages(const std::uint32_t* pixels, std::size_t count) {
    // mincore fills one byte per page of the range, rounded up, with the low bit set for a page in
    // memory; on failure the largest size_t comes back, so a check against 0 fails.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = count * sizeof(std::uint32_t);
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(const_cast<std::uint32_t*>(pixels), bytes, in.data()) != 0) return ~std::size_t{0};
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

// A layer given back reads as cleared, and its memory stays with the system
// through the clears and puts that find it blank, until it is drawn on.
TEST_F(ImageChangesTest, ALayerGivenBackIsClearAndHoldsNoMemoryUntilDrawnOn) {
    const int w = 1024, h = 768;
    const Handle layer = ImageNew(w, h), page = ImageNew(w, h);
    // Taken before the layer is given back and checked afterwards, so the test counts on the layer
    // keeping its pixel address.
    const std::uint32_t* pixels = ImagePixels(layer);
    ImageFillBox(layer, 0, 0, w - 1, h - 1, 0xFF00FF00u);
    // Both images are filled and their changes forgotten, so the change seen after giving back
    // comes from giving back alone.
    ImageForgetChanges(layer);
    ImageFillBox(page, 0, 0, w - 1, h - 1, 0xFF0000FFu);
    ImageForgetChanges(page);

    ImageGiveBack(layer);
    EXPECT_EQ(0u, ResidentPages(pixels, std::size_t{w} * h));
    ChangedArea all(w, h);
    all.AddAll();
    EXPECT_EQ(Rects(all), Rects(ImageChanges(layer))) << "going blank is a change";
    ImageClearTransparent(layer);
    // Clearing a blank layer and putting it over the page must bring none of its memory back and
    // leave the page's blue fill in place.
    ImagePutAll(layer, page);
    EXPECT_EQ(0u, ResidentPages(pixels, std::size_t{w} * h));
    EXPECT_EQ(0xFF0000FFu, ImagePixels(page)[0]);

    // The green pixel at (2,3) must be wiped by the clear, leaving only the red one at (5,6) and
    // zero everywhere else.
    ImageFillBox(layer, 2, 3, 2, 3, 0xFF00FF00u);
    ImageClearTransparent(layer);
    ImageFillBox(layer, 5, 6, 5, 6, 0xFFFF0000u);
    const std::vector<Colour> px = PixelsOf(layer);
    EXPECT_EQ(1, std::count(px.begin(), px.end(), 0xFFFF0000u));
    EXPECT_EQ(std::size_t{w} * h - 1, static_cast<std::size_t>(std::count(px.begin(), px.end(), 0u)));
}

TEST_F(ImageChangesTest, OpaqueTilesAreFoundOnlyWithinTheAreaAsked) {
    const Handle im = ImageNew(96, 32);
    ImageFillBox(im, 0, 0, 95, 31, 0xFF102030u);
    // Index 40 is x 40 of row 0, in the middle tile 32 to 63; alpha 0xFE is enough to keep that
    // tile from being opaque.
    images::Get(im).px[40] = 0xFE102030u;  // one pixel of the middle tile not quite opaque
    ChangedArea opaque(96, 32), within(96, 32);
    opaque.Add(64, 0, 95, 31);  // marked before, and not looked at again
    within.Add(0, 0, 63, 31);
    // Only the first tile is found: the middle one fails on index 40 and the right one keeps the
    // mark it had.
    ImageOpaqueTiles(im, within, opaque);
    EXPECT_EQ((std::vector<Rect>{{0, 0, 31, 31}, {64, 0, 95, 31}}), Rects(opaque));
}

// Each tile of `within` as its pixels make it: opaque, clear or neither.
void TileAlphasByPixels(const std::vector<Colour>& px, int w, const ChangedArea& within, ChangedArea& opaque,
                        ChangedArea& clear) {
    // Steps a tile at a time from each rectangle's left edge, so it relies on rectangles starting
    // on tile edges; the last step is cut at the right edge. A tile neither all alpha 0xFF nor all
    // alpha 0 goes into neither area.
    within.ForEachRect([&](int l, int t, int r, int b) {
        for (int x = l; x <= r; x += ChangedArea::kTile) {
            const int right = std::min(x + ChangedArea::kTile - 1, r);
            bool all = true, none = true;
            for (int y = t; y <= b; ++y)
                for (int i = x; i <= right; ++i) {
                    const Colour a = px[static_cast<std::size_t>(y) * w + i] >> 24;
                    all = all && a == 0xFF;
                    none = none && a == 0;
                }
            if (all) opaque.Add(x, t, right, b);
            else if (none) clear.Add(x, t, right, b);
        }
    });
}

// The tiles a layer is known to hold only zero in are clear, and put as
// nothing, without being read; the others are read. Sizes that are no whole number of tiles leave
// part tiles at the right and bottom.
TEST_F(ImageChangesTest, TileAlphasAndPutsMatchThePixelsWhateverTheLayerKnowsOfItsZeros) {
    // 100x72 leaves a 4-pixel tile column at 96 and an 8-pixel tile row at 64.
    const int w = 100, h = 72;
    struct Case {
        const char* what;
        void (*make)(Handle);
    };
    const Case cases[] = {
        {"drawn over all, then in part see-through and in part half clear",
         [](Handle im) {
             // The whole layer opaque, then the tile 32..63 by 0..31 made clear, then a half-alpha
             // box in tile 64..95 by 32..63 making it neither.
             ImageFillBox(im, 0, 0, w - 1, h - 1, 0xFF204060u);
             ImageFillBox(im, 32, 0, 63, 31, 0u);
             ImageFillBox(im, 64, 32, 80, 40, 0x80FFFFFFu);
         }},
        {"cleared, then drawn on in part (the rest known zero)",
         [](Handle im) {
             ImageFillBox(im, 0, 0, w - 1, h - 1, 0xFF204060u);
             ImageClearTransparent(im);
             ImageFillBox(im, 0, 0, 31, 31, 0xFF000000u);
             ImageFillBox(im, 40, 40, 45, 45, 0xFF000000u);
             ImageFillBox(im, 96, 64, 99, 71, 0xFF000000u);
         }},
        {"drawn on in part, changes forgotten, cleared and drawn on again",
         [](Handle im) {
             // The band on rows 32 to 63 has its changes forgotten, so it is neither marked nor
             // zero, and the tile alphas must still find it opaque.
             ImageClearTransparent(im);
             ImageFillBox(im, 0, 32, 99, 63, 0xFF000000u);
             ImageForgetChanges(im);
             // Alpha 0x01 makes tile 64..95 by 0..31 neither opaque nor clear.
             ImageFillBox(im, 64, 0, 95, 31, 0x01000000u);
         }},
        {"given back", [](Handle im) { ImageGiveBack(im); }},
        {"given back, then drawn on", [](Handle im) {
             ImageGiveBack(im);
             ImageFillBox(im, 32, 64, 63, 71, 0xFFFFFFFFu);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle im = ImageNew(w, h);
        c.make(im);
        ChangedArea within(w, h);
        within.AddAll();
        within.Remove(0, 64, 31, 71);  // a tile not asked about stays as it was
        ChangedArea opaque(w, h), clear(w, h), wantOpaque(w, h), wantClear(w, h);
        // The reference reads every pixel; ImageTileAlphas may take known-zero tiles without
        // reading them, and the two must agree.
        TileAlphasByPixels(PixelsOf(im), w, within, wantOpaque, wantClear);
        ImageTileAlphas(im, within, opaque, clear);
        EXPECT_EQ(Rects(wantOpaque), Rects(opaque));
        EXPECT_EQ(Rects(wantClear), Rects(clear));

        // Put over a page within the same tiles: every pixel as blending it gives.
        const Handle page = ImageNew(w, h);
        ImageFillBox(page, 0, 0, w - 1, h - 1, 0xFF808080u);
        // Expected page: the grey fill with the layer blended over it by images::Over at each
        // pixel of within, and untouched elsewhere, including the tile left out.
        std::vector<Colour> want = PixelsOf(page);
        const std::vector<Colour> layer = PixelsOf(im);
        within.ForEachRect([&](int l, int t, int r, int b) {
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * w + x;
                    want[i] = images::Over(want[i], layer[i]);
                }
        });
        ImagePutArea(im, page, within);
        EXPECT_EQ(want, PixelsOf(page));
        ImageFree(page);
        ImageFree(im);
    }
}

// After giving back, every tile asked about is clear and none opaque, and neither the alpha pass
// nor the put brings the layer's memory back.
TEST_F(ImageChangesTest, TileAlphasAndPutsOfALayerGivenBackTakeNoMemoryBack) {
    const int w = 1024, h = 768;
    const Handle layer = ImageNew(w, h);
    const std::uint32_t* pixels = ImagePixels(layer);
    ImageFillBox(layer, 0, 0, w - 1, h - 1, 0xFF00FF00u);
    ImageGiveBack(layer);
    ChangedArea within(w, h), opaque(w, h), clear(w, h);
    within.AddAll();
    ImageTileAlphas(layer, within, opaque, clear);
    EXPECT_TRUE(opaque.Empty());
    EXPECT_EQ(Rects(within), Rects(clear));
    const Handle page = ImageNew(w, h);
    ImagePutArea(layer, page, within);
    EXPECT_EQ(0u, ResidentPages(pixels, std::size_t{w} * h));
}

TEST_F(ImageChangesTest, AreaWorkNeedsImagesOfTheAreasSize) {
    const Handle a = ImageNew(64, 64), b = ImageNew(32, 64);
    ChangedArea area(64, 64);
    area.AddAll();
    // Error code 5 is expected when the destination is 32 wide against the area's 64, when the
    // source is, and when source and destination are one image.
    EXPECT_EQ(5u, RaisedCode([&] { ImagePutArea(a, b, area); }));
    EXPECT_EQ(5u, RaisedCode([&] { ImageCopyArea(b, a, area); }));
    EXPECT_EQ(5u, RaisedCode([&] { ImagePutArea(a, a, area); }));
}

}  // namespace
