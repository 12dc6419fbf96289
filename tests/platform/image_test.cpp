/*
 * Tests the image calls against the headless back end, which each test starts in SetUp and stops
 * in TearDown. Small images are built from explicit pixel lists with Make and Filled, one put,
 * blend, clear, read, draw or file call is made, and the whole buffer is compared with an expected
 * vector. Errors are checked by their codes: 258 for a handle that names no image, and 5 for an
 * argument out of range. PNG reading and writing are also tested on their own, outside the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "core/temp_folder.h"
#include "headless.h"
#include "image_blend.h"
#include "platform.h"
#include "platform/platform_fixture.h"
#include "png_io.h"

namespace {

// Four opaque colours that differ only in the blue channel. Bg is a fill that no source uses, so
// any pixel a put leaves alone shows up as Bg.
constexpr Colour A = 0xFF0000AA, B = 0xFF0000BB, C = 0xFF0000CC, D = 0xFF0000DD;
constexpr Colour Bg = 0xFF101010;

// Derives from ::testing::Test rather than PlatformTest, so it starts and stops the headless back
// end itself. Each test gets a fresh store of images and a fresh shown page.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Start(); }
    void TearDown() override { headless::Stop(); }

    // A w x h image holding the given pixels (row by row).
    static Handle Make(int w, int h, std::vector<Colour> px) {
        // px is expected to hold w * h colours in row order; they are copied straight into the new
        // image's buffer.
        Handle im = ImageNew(w, h);
        std::copy(px.begin(), px.end(), ImagePixels(im));
        return im;
    }
    static Handle Filled(int w, int h, Colour c) { return Make(w, h, std::vector<Colour>(static_cast<std::size_t>(w) * h, c)); }
    static std::vector<Colour> Pixels(Handle im) {
        // Copies width * height pixels out, so a test compares values and is not left holding a
        // pointer into the image.
        return {ImagePixels(im), ImagePixels(im) + ImageWidth(im) * ImageHeight(im)};
    }
};

// ---- ImagePut: scaling, mirroring, corners, clipping, rounding

struct PutCase {
    // One ImagePut case: the source's size and pixels, the two corners handed to ImagePut, the
    // destination's size, and its expected pixels after the put over Bg.
    const char* name;
    int sw, sh;
    std::vector<Colour> src;
    double x1, y1, x2, y2;
    int dw, dh;
    std::vector<Colour> expected;
};

TEST_F(ImageTest, PutPlacesScalesMirrorsAndClips) {
    // The name _ keeps the expected grids readable as pictures.
    const Colour _ = Bg;
    // Worked cases: corners (1,1)-(2,2) are inclusive, so they cover a 2x2 area. "Halved" maps the
    // centre of each destination pixel back into the source: destination x 0 lands on source x 1
    // (B), and x 1 on source x 3 (D). Corner 0.5 rounds to 0 and 2.5 to 2, which fills x 0..2; 1.5
    // rounds to 2.
    const PutCase cases[] = {
        {"natural size, corners inclusive", 2, 2, {A, B, C, D}, 1, 1, 2, 2, 4, 4,
         {_, _, _, _,  _, A, B, _,  _, C, D, _,  _, _, _, _}},
        {"doubled", 2, 2, {A, B, C, D}, 0, 0, 3, 3, 4, 4,
         {A, A, B, B,  A, A, B, B,  C, C, D, D,  C, C, D, D}},
        {"halved takes the pixel nearest each centre", 4, 1, {A, B, C, D}, 0, 0, 1, 0, 2, 1, {B, D}},
        {"reversed x mirrors", 3, 1, {A, B, C}, 2, 0, 0, 0, 3, 1, {C, B, A}},
        {"reversed y mirrors", 1, 3, {A, B, C}, 0, 2, 0, 0, 1, 3, {C, B, A}},
        {"both reversed", 2, 2, {A, B, C, D}, 1, 1, 0, 0, 2, 2, {D, C, B, A}},
        {"cut off at the top left", 2, 2, {A, B, C, D}, -1, -1, 0, 0, 2, 2, {D, _, _, _}},
        {"cut off at the bottom right", 2, 2, {A, B, C, D}, 1, 1, 2, 2, 2, 2, {_, _, _, A}},
        {"mirrored and cut off", 3, 1, {A, B, C}, 1, 0, -1, 0, 2, 1, {B, A}},
        {"wholly outside", 2, 2, {A, B, C, D}, 5, 5, 6, 6, 2, 2, {_, _, _, _}},
        {"halves round to even", 1, 1, {A}, 0.5, 0.5, 2.5, 0.5, 4, 1, {A, A, A, _}},
        {"1.5 rounds to 2", 1, 1, {A}, 1.5, 0, 1.5, 0, 4, 1, {_, _, A, _}},
    };
    // Each case makes and frees its own pair of images, so handles from one case never reach the
    // next.
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Handle src = Make(c.sw, c.sh, c.src);
        Handle dst = Filled(c.dw, c.dh, Bg);
        ImagePut(src, dst, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Pixels(dst), c.expected);
        ImageFree(src);
        ImageFree(dst);
    }
}

// The calls without a destination argument draw into whatever ImageSetDest chose.
TEST_F(ImageTest, PutAtAndPutAllUseTheDestination) {
    Handle src = Make(2, 2, {A, B, C, D});
    Handle dst = Filled(3, 3, Bg);
    ImageSetDest(dst);
    // At (1,-1), source row 0 lies above the image; only row 1 (C, D) lands, at y 0, x 1..2.
    ImagePutAt(src, 1, -1);  // natural size, clipped
    EXPECT_EQ(Pixels(dst), (std::vector<Colour>{Bg, C, D, Bg, Bg, Bg, Bg, Bg, Bg}));
    // Stretching 2x2 over 3x3 gives the middle row and column the later source pixel, as the
    // expected vector shows.
    ImagePutAll(src);        // stretched over the whole destination
    EXPECT_EQ(Pixels(dst), (std::vector<Colour>{A, B, B, C, D, D, C, D, D}));
}

// Corners 0..8 give nine pixels, so each of the three source pixels covers exactly three. The
// centre pixel A must therefore fill x and y 3..5 and nothing else.
TEST_F(ImageTest, ScaledSpriteIsSymmetricForOddSizes) {
    // A half size S gives 2S + 1 pixels; an odd-sized sprite scaled up keeps its centre column in the centre.
    std::vector<Colour> px(3 * 3, Bg);
    px[4] = A;
    Handle src = Make(3, 3, px);
    Handle dst = Filled(9, 9, 0);
    ImagePut(src, dst, 0, 0, 8, 8);
    const auto out = Pixels(dst);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(out[y * 9 + x], (x >= 3 && x <= 5 && y >= 3 && y <= 5) ? A : Bg) << x << "," << y;
}

// If the put read pixels already overwritten, destination x 2 would take source x 0 after x 0
// became C, giving C, B, C. C, B, A shows the original pixels are read.
TEST_F(ImageTest, PutOntoItselfReadsTheOriginal) {
    Handle im = Make(3, 1, {A, B, C});
    ImagePut(im, im, 2, 0, 0, 0);
    EXPECT_EQ(Pixels(im), (std::vector<Colour>{C, B, A}));
}

// ---- alpha

struct AlphaCase {
    const char* name;
    Colour src, dst, expected;
};

// Half: 0x80 is 128/255, so red is 255 * 128/255 = 0x80 and blue is 255 * 127/255 = 0x7F. Over a
// half-transparent pixel the alpha becomes 128 + 128 * 127/255, about 192 (0xC0).
TEST_F(ImageTest, AlphaZeroKeepsFullReplacesOthersMix) {
    const AlphaCase cases[] = {
        {"alpha 0 keeps", 0x00FFFFFF, 0xFF123456, 0xFF123456},
        {"alpha 255 replaces", 0xFFABCDEF, 0xFF123456, 0xFFABCDEF},
        {"255 replaces a transparent pixel", 0xFFABCDEF, 0x00000000, 0xFFABCDEF},
        {"half mixes each channel", 0x80FF0000, 0xFF0000FF, 0xFF80007F},
        {"a quarter", 0x40FFFFFF, 0xFF000000, 0xFF404040},
        {"over a transparent pixel keeps the colour", 0x80FF0000, 0x00000000, 0x80FF0000},
        {"over a half transparent pixel", 0x80FF0000, 0x800000FF, 0xC0AA0055},
    };
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Widths 1 and 9: single pixels and the four-at-a-time path with a tail.
        for (int w : {1, 9}) {
            Handle src = Filled(w, 1, c.src);
            Handle dst = Filled(w, 1, c.dst);
            ImagePutAt(src, dst, 0, 0);
            EXPECT_EQ(Pixels(dst), std::vector<Colour>(static_cast<std::size_t>(w), c.expected)) << "width " << w;
            ImageFree(src);
            ImageFree(dst);
        }
    }
}

TEST_F(ImageTest, BlendedRowsMatchTheExactMix) {
    // Random sources over opaque destinations against the rounded proportional mix.
    std::mt19937 rng(7);
    // 1001 pixels is not a multiple of four, so the grouped path ends in a tail.
    std::vector<Colour> s(1001), d(1001);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = rng();
        // Fully opaque and fully transparent pixels are forced in among random ones, so each kind
        // of run the blender may treat apart occurs.
        if (i % 7 == 0) s[i] |= 0xFF000000;  // runs of every kind
        if (i % 11 == 0) s[i] &= 0x00FFFFFF;
        if (i >= 500 && i < 600) s[i] = i % 3 ? s[i] | 0xFF000000 : s[i] & 0x00FFFFFF;  // sprite edges only
        d[i] = rng() | 0xFF000000;
    }
    Handle src = Make(1001, 1, s), dst = Make(1001, 1, d);
    ImagePutAt(src, dst, 0, 0);
    const auto out = Pixels(dst);
    // The expected value is the per-channel proportional mix, rounded with lround. Alpha is always
    // 0xFF here because every destination is opaque.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double a = (s[i] >> 24) / 255.0;
        Colour want = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const double v = ((s[i] >> shift) & 0xFF) * a + ((d[i] >> shift) & 0xFF) * (1 - a);
            want |= static_cast<Colour>(std::lround(v)) << shift;
        }
        // ASSERT stops at the first mismatch instead of reporting up to 1001 failures.
        ASSERT_EQ(out[i], want) << "pixel " << i;
    }
}

// One pass that clears and puts: the same pixels as ImageClear and ImagePutAll,
// for sources of every alpha, and for a source of another size.
TEST_F(ImageTest, PutAllOnBlackIsAClearThenAPut) {
    std::mt19937 rng(11);
    std::vector<Colour> s(1001 * 40);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = rng();
        if (i % 5 == 0) s[i] |= 0xFF000000;
        if (i % 9 == 0) s[i] &= 0x00FFFFFF;
        // A hundred opaque pixels in a row, so whole groups of four are opaque.
        if (i >= 1200 && i < 1300) s[i] |= 0xFF000000;  // a run of opaque blocks
    }
    const Handle src = Make(1001, 40, s);
    // One destination has the source's size; the other, 40 x 33, makes the put scale.
    for (const auto& [w, h] : {std::pair{1001, 40}, std::pair{40, 33}}) {
        SCOPED_TRACE(w);
        // Both destinations start as a colour neither the clear nor the put produces, so any pixel
        // left unwritten makes them differ from the expected result.
        const Handle got = Filled(w, h, 0x12345678), want = Filled(w, h, 0x12345678);
        ImageSetDest(got);
        // The cursor is moved to 2,2 first, so the checks below show that ImagePutAllOnBlack puts
        // it back at row 1, column 1 of the destination.
        TextLocate(2, 2);
        ImagePutAllOnBlack(src, got);
        EXPECT_EQ(1, TextCursorRow());
        EXPECT_EQ(1, TextCursorColumn());
        ImageSetDest(want);
        ImageClear();
        ImagePutAll(src, want);
        EXPECT_EQ(Pixels(want), Pixels(got));
        ImageFree(got);
        ImageFree(want);
    }
    ImageFree(src);
}

// ---- reading, clearing, alpha setting

TEST_F(ImageTest, PixelReadGivesAllBitsOutsideTheSource) {
    // The last pixel has alpha 0, to tell a transparent pixel apart from the all-bits value
    // returned outside the source.
    Handle im = Make(2, 2, {A, B, C, 0x00000000});
    ImageSetSource(im);
    EXPECT_EQ(PixelRead(1, 0), B);
    EXPECT_EQ(PixelRead(1, 1), 0x00000000u);
    EXPECT_EQ(PixelRead(0.5, 0.5), A);  // halves to even
    // -0.6 rounds to -1, which is outside. NaN and huge coordinates are outside too, rather than
    // wrapping into the image.
    for (auto [x, y] : {std::pair{-1.0, 0.0}, {2.0, 0.0}, {0.0, 2.0}, {0.0, -0.6}, {NAN, 0.0}, {1e300, 1e300}})
        EXPECT_EQ(PixelRead(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST_F(ImageTest, ClearColorMakesOnlyThatColourTransparent) {
    // Only the RGB part is matched, so 0x80000000 is cleared along with 0xFF000000; 0xFF000001 is
    // one bit off and stays.
    Handle im = Make(4, 1, {0xFF000000, 0x80000000, 0xFF000001, 0xFFFFFFFF});
    ImageClearColor(0xFF000000, im);
    EXPECT_EQ(Pixels(im), (std::vector<Colour>{0x00000000, 0x00000000, 0xFF000001, 0xFFFFFFFF}));
    // Once: what is drawn later in that colour stays opaque.
    ImageSetDest(im);
    // The clear acts once: a later pixel in the cleared colour keeps its alpha.
    DrawPixel(0, 0, 0xFF000000);
    EXPECT_EQ(Pixels(im)[0], 0xFF000000u);
    // The one-argument form works on the destination. It zeroes only the alpha, keeping the RGB,
    // as 0x00FFFFFF shows.
    ImageClearColor(0xFFFFFFFF);  // the destination's
    EXPECT_EQ(Pixels(im)[3], 0x00FFFFFFu);
}

// Rows of every length round the four-pixel groups, the colour anywhere in
// a group or its tail, with any alpha, beside colours one bit off it.
TEST(ClearColourRowTest, ClearsTheColourWhereverItLies) {
    // kKey is an RGB value with no alpha. Each pixel whose RGB equals it becomes exactly kKey,
    // which means alpha 0.
    constexpr std::uint32_t kKey = 0x020202u;
    const std::vector<std::uint32_t> near = {0xFF020203u, 0xFF030202u, 0x01020202u, 0xFF020202u, 0x80020202u,
                                             0x00000000u, 0xFE020202u, 0xFF000202u};
    // Lengths 0 to 13 give every tail length 0..3 after the groups of four. Starting at each
    // offset with a stride of 3 moves the matching pixels through every position.
    for (std::size_t n = 0; n <= 13; ++n) {
        for (std::size_t start = 0; start < near.size(); ++start) {
            std::vector<std::uint32_t> row(n);
            for (std::size_t i = 0; i < n; ++i) row[i] = near[(start + i * 3) % near.size()];
            std::vector<std::uint32_t> expected = row;
            for (std::uint32_t& p : expected)
                if ((p & 0xFFFFFFu) == kKey) p = kKey;
            images::ClearColourRow(row.data(), n, kKey);
            EXPECT_EQ(row, expected) << "length " << n << ", start " << start;
        }
    }
}

// Only the alpha byte is replaced; 300 clamps to 255 and -5 to 0.
TEST_F(ImageTest, SetAlphaKeepsColourAndClamps) {
    Handle im = Make(2, 1, {0xFF123456, 0x00ABCDEF});
    ImageSetAlpha(128, im);
    EXPECT_EQ(Pixels(im), (std::vector<Colour>{0x80123456, 0x80ABCDEF}));
    ImageSetAlpha(300, im);
    EXPECT_EQ(Pixels(im)[0], 0xFF123456u);
    ImageSetAlpha(-5, im);
    EXPECT_EQ(Pixels(im)[0], 0x00123456u);
}

TEST_F(ImageTest, ClearFillsTheDestinationOpaqueBlack) {
    Handle im = Filled(3, 2, A);
    ImageSetDest(im);
    ImageClear();
    EXPECT_EQ(Pixels(im), std::vector<Colour>(6, 0xFF000000));
}

// ---- handles

TEST_F(ImageTest, FreeingDestOrSourceReturnsToTheShownPage) {
    // Freeing the image that is both destination and source sends both back to the shown page, not
    // to a dangling handle.
    Handle page = ScreenGet();
    Handle im = ImageNew(4, 4);
    ImageSetDest(im);
    ImageSetSource(im);
    EXPECT_EQ(ImageGetDest(), im);
    EXPECT_EQ(ImageGetSource(), im);
    ImageFree(im);
    EXPECT_EQ(ImageGetDest(), page);
    EXPECT_EQ(ImageGetSource(), page);
}

TEST_F(ImageTest, BadHandlesRaise258) {
    Handle im = ImageNew(2, 2);
    ImageFree(im);
    // Even if the freed slot is reused, the new handle must differ, so the old one keeps raising
    // 258.
    Handle reused = ImageNew(2, 2);  // may take the freed slot; the old handle stays invalid
    EXPECT_NE(reused, im);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"ImageWidth of a freed image", [&] { ImageWidth(im); }},
        {"ImagePut from a freed image", [&] { ImagePut(im, 0, 0, 1, 1); }},
        {"ImagePut into -1", [&] { ImagePutAt(reused, -1, 0, 0); }},
        {"ImageSetDest of 0", [] { ImageSetDest(0); }},
        {"ImageSetSource of a made-up handle", [] { ImageSetSource(123456); }},
        {"ImageFree twice", [&] { ImageFree(im); }},
        {"ImageCopy of -1", [] { ImageCopy(-1); }},
        {"ImageClearColor of -1", [] { ImageClearColor(0, -1); }},
    };
    // Each call must raise 258. Afterwards reused must still work, so the failed calls leave it
    // intact.
    for (const auto& [name, call] : calls) EXPECT_EQ(RaisedCode(call), 258u) << name;
    EXPECT_EQ(ImageWidth(reused), 2);
}

TEST_F(ImageTest, ErrorsNameTheCallersLine) {
    int line = 0;
    try {
        // __LINE__ and the call sit in one statement, so the line recorded here is the line the
        // error should name.
        line = __LINE__, ImagePutAt(-1, 0, 0);
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code, 258u);
        EXPECT_NE(e.file.find("image_test.cpp"), std::string::npos) << e.file;
        EXPECT_EQ(e.line, line);
    }
    // Checks that the statement in the try block ran.
    EXPECT_NE(line, 0);
}

TEST_F(ImageTest, BadArgumentsRaise5) {
    // A zero or negative side, ImageCopy with 8 as its second argument, and freeing the shown page
    // each raise 5 rather than 258.
    EXPECT_EQ(RaisedCode([] { ImageNew(0, 10); }), 5u);
    EXPECT_EQ(RaisedCode([] { ImageNew(10, -1); }), 5u);
    EXPECT_EQ(RaisedCode([] { ImageCopy(ImageNew(1, 1), 8); }), 5u);
    EXPECT_EQ(RaisedCode([] { ImageFree(ScreenGet()); }), 5u);
}

TEST_F(ImageTest, CopyIsIndependentWithPixelsAndFont) {
    // Needs this system font file; ASSERT_GT ends the test if it cannot be loaded.
    Handle font = FontLoad("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 20);
    ASSERT_GT(font, 0);
    Handle im = Make(2, 1, {A, B});
    ImageSetDest(im);
    FontSet(font);
    // The copy has its own buffer, so changing it leaves the original alone. It also carries the
    // font that was set while the original was the destination.
    Handle copy = ImageCopy(im);
    EXPECT_EQ(Pixels(copy), Pixels(im));
    ImagePixels(copy)[0] = C;
    EXPECT_EQ(Pixels(im)[0], A);
    ImageSetDest(copy);
    EXPECT_EQ(FontGet(), font);
}

// ---- files

TEST_F(ImageTest, SavedPngLoadsBackWithAlpha) {
    const TempFolder temp("quenholt-image");
    const std::string path = (temp.Path() / "roundtrip.png").string();
    // Opaque, half and fully transparent pixels, so the round trip must keep every alpha exactly.
    Handle im = Make(3, 1, {0xFF102030, 0x80405060, 0x00000000});
    ASSERT_TRUE(ImageSavePng(im, path));
    Handle back = ImageLoad(path);
    ASSERT_GT(back, 0);
    EXPECT_EQ(ImageWidth(back), 3);
    EXPECT_EQ(Pixels(back), Pixels(im));
}

// A missing file and a file with a valid PNG signature followed by junk both give -1, not a raised
// error.
TEST_F(ImageTest, LoadFailsWithMinusOne) {
    const TempFolder temp("quenholt-image");
    const std::string dir = temp.Path().string() + "/";
    EXPECT_EQ(ImageLoad(dir + "no_such_image.png"), -1);
    {
        std::ofstream(dir + "image_test_garbage.png") << "\x89PNG\r\n\x1a\n but then nothing sensible";
    }
    EXPECT_EQ(ImageLoad(dir + "image_test_garbage.png"), -1);
}

// A whole, well-formed PNG one pixel past the bound either way is refused.
TEST_F(ImageTest, LoadTakesPngsUpToTheSizeBound) {
    struct Case {
        int w, h;
        bool loads;
    };
    const TempFolder temp("quenholt-image");
    const std::string path = (temp.Path() / "bound.png").string();
    // Exactly kMaxPngSide on either side loads; one pixel more on either side is refused with a
    // handle of 0 or below.
    for (const Case c : {Case{kMaxPngSide, 1, true}, Case{1, kMaxPngSide, true}, Case{kMaxPngSide + 1, 1, false},
                         Case{1, kMaxPngSide + 1, false}}) {
        const std::vector<std::uint32_t> px(static_cast<std::size_t>(c.w) * c.h, 0xFF00FF00u);
        ASSERT_TRUE(WritePng(path, c.w, c.h, px.data()));
        const Handle im = ImageLoad(path);
        EXPECT_EQ(c.loads, im > 0) << c.w << " x " << c.h;
        if (im > 0) {
            EXPECT_EQ(c.w, ImageWidth(im));
        }
    }
}

// Reads and writes PNG files directly, without handles. Both calls return false on failure: a
// missing file, or a folder that does not exist.
TEST(PngIo, RoundTripsAndReportsFailures) {
    const TempFolder temp("quenholt-png");
    const std::string path = (temp.Path() / "grey.png").string();
    std::vector<std::uint32_t> px = {0xFF7F7F7F, 0xFF000000};
    ASSERT_TRUE(WritePng(path, 2, 1, px.data()));
    int w = 0, h = 0;
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(ReadPng(path, w, h, back));
    EXPECT_EQ(back, px);
    EXPECT_FALSE(ReadPng(path + ".missing", w, h, back));
    EXPECT_FALSE(WritePng((temp.Path() / "no/such/dir/x.png").string(), 2, 1, px.data()));
}

// ---- drawing

TEST_F(ImageTest, BoxesAndLinesIncludeBothCorners) {
    Handle im = Filled(5, 5, 0);
    ImageSetDest(im);
    auto count = [&] {
        int n = 0;
        for (Colour c : Pixels(im)) n += c != 0;
        return n;
    };
    // Corners given in reverse order still fill 3..1 both ways inclusive: 3 x 3 = 9 pixels.
    DrawLine(3, 3, 1, 1, A, LineMode::BoxFill);
    EXPECT_EQ(count(), 9);
    EXPECT_EQ(Pixels(im)[1 * 5 + 1], A);
    EXPECT_EQ(Pixels(im)[3 * 5 + 3], A);
    std::fill(ImagePixels(im), ImagePixels(im) + 25, 0);
    // The outline of 0..4 is 5 * 4 - 4 = 16 pixels, and its centre stays empty.
    DrawLine(0, 0, 4, 4, B, LineMode::Box);
    EXPECT_EQ(count(), 16);
    EXPECT_EQ(Pixels(im)[2 * 5 + 2], 0u);
    std::fill(ImagePixels(im), ImagePixels(im) + 25, 0);
    // A shallow line from (0,0) to (4,2) sets one pixel per column, 5 in all, including both ends.
    DrawLine(0, 0, 4, 2, C);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(Pixels(im)[0], C);
    EXPECT_EQ(Pixels(im)[2 * 5 + 4], C);
}

// Half white over black gives 0x80 per channel. A pixel drawn by both the box and the circle is
// blended twice: 0x80 + 0x7F * 128/255 is about 0xC0.
TEST_F(ImageTest, TranslucentOutlinesBlendEachPixelOnce) {
    Handle im = Filled(9, 9, 0xFF000000);
    ImageSetDest(im);
    DrawLine(1, 1, 7, 7, 0x80FFFFFF, LineMode::Box);
    DrawCircle(4, 4, 3, 0x80FFFFFF);
    for (Colour c : Pixels(im)) EXPECT_TRUE(c == 0xFF000000 || c == 0xFF808080 || c == 0xFFC0C0C0) << std::hex << c;
    EXPECT_EQ(Pixels(im)[1 * 9 + 1], 0xFF808080u);  // a corner, drawn once
    EXPECT_EQ(Pixels(im)[4 * 9 + 7], 0xFFC0C0C0u);  // box side and circle both
    EXPECT_EQ(Pixels(im)[4 * 9 + 4], 0xFF000000u);  // the centre stays
}

TEST_F(ImageTest, FloodFillStopsAtTheBorder) {
    Handle im = Filled(7, 7, 0xFF000000);
    ImageSetDest(im);
    DrawLine(1, 1, 5, 5, A, LineMode::Box);
    // Fills from (3,3) with B until reaching the border colour A. Only the inside of the box
    // changes; the box line and the outside stay as they are.
    FloodFill(3, 3, B, A);
    const auto px = Pixels(im);
    EXPECT_EQ(px[3 * 7 + 3], B);
    EXPECT_EQ(px[2 * 7 + 4], B);
    EXPECT_EQ(px[1 * 7 + 1], A);
    EXPECT_EQ(px[0], 0xFF000000u);
    // Filling from the corner outside reaches all the way round the box but never gets past A into
    // the B inside.
    FloodFill(0, 0, C, A);  // the outside, round the box
    EXPECT_EQ(Pixels(im)[6 * 7 + 6], C);
    EXPECT_EQ(Pixels(im)[3 * 7 + 3], B);
}

TEST_F(ImageTest, DrawingFarOutsideIsCheap) {
    Handle im = Filled(4, 4, 0);
    ImageSetDest(im);
    // Ends a billion pixels away must be clipped to the image; the line still crosses it from
    // corner to corner.
    DrawLine(-1e9, -1e9, 1e9, 1e9, A);  // through the image
    EXPECT_EQ(Pixels(im)[0], A);
    EXPECT_EQ(Pixels(im)[15], A);
    // These calls have no check beyond returning, so the test shows they end without walking a
    // huge range or failing on NaN.
    DrawLine(-1e9, 0, 1e9, 0, A, LineMode::BoxFill);
    DrawCircle(1e8, 1e8, 1e9, A);
    DrawPixel(NAN, 0, A);
    ImagePut(im, im, NAN, 0, 1, 1);
}

TEST_F(ImageTest, TheConsoleTakesNoDrawing) {
    // With the console as destination, drawing, clearing and putting all return without raising an
    // error. Its width reads as 0.
    ImageSetDest(ConsoleHandle());
    DrawLine(0, 0, 10, 10, A, LineMode::BoxFill);
    ImageClear();
    ImagePutAll(ImageNew(2, 2));
    EXPECT_EQ(ImageWidth(ConsoleHandle()), 0);
}

}  // namespace
