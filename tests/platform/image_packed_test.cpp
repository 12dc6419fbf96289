// Large pictures kept packed: the packing gives back every pixel, and what is
// drawn from a packed picture is what its whole pixels give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/temp_folder.h"
#include "image_packed.h"
#include "image_store.h"
#include "platform.h"
#include "platform/platform_fixture.h"
#include "png_io.h"

namespace {

using images::PackedPixels;

constexpr Colour kBlue = 0xFF2040A0, kGreen = 0xFF00C000, kSeeThroughRed = 0x80FF0000, kBackground = 0xFF101010;

std::vector<std::uint32_t> Picture(int w, int h, const std::function<std::uint32_t(int, int)>& at) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = at(x, y);
    return px;
}

// Bands of a few colours, rows repeating in stretches and coming back later,
// like the game's water and backgrounds; a half-transparent spot in the middle.
std::uint32_t Banded(int x, int y) {
    if (x > 200 && x < 230 && y > 100 && y < 110) return kSeeThroughRed;
    return ((y / 16) % 3 == 0) ? (x < 300 ? kBlue : kGreen) : ((x / 64) % 2 ? kGreen : kBlue);
}

TEST(PackedPixels, GivesBackEveryPixelOrRefusesWhenNotSmall) {
    struct Case {
        const char* what;
        int w, h;
        std::function<std::uint32_t(int, int)> at;
        bool packs;
    };
    const Case cases[] = {
        {"bands with rows repeated, near and far", 512, 160, Banded, true},
        {"one colour", 300, 300, [](int, int) { return kBlue; }, true},
        {"one column: a row start a pixel saves nothing", 1, 400, [](int, int y) { return y % 50 ? kBlue : kGreen; }, false},
        {"the last row alone differs", 256, 64, [](int x, int y) { return y == 63 && x == 255 ? kGreen : kBlue; }, true},
        {"every pixel its own run", 256, 256, [](int x, int y) { return 0xFF000000u | (x * 7919u + y * 104729u); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> px = Picture(c.w, c.h, c.at);
        const PackedPixels packed = PackedPixels::Pack(px.data(), c.w, c.h);
        ASSERT_EQ(c.packs, !packed.empty());
        if (!c.packs) continue;
        EXPECT_LE(packed.Bytes(), px.size());  // a quarter of the pixels' bytes at most
        std::vector<std::uint32_t> whole(px.size(), 0xDEADBEEF);
        packed.Unpack(whole.data());
        EXPECT_EQ(px, whole);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(c.w));
        for (int y = 0; y < c.h; ++y) {
            packed.Row(y, row.data());
            ASSERT_TRUE(std::equal(row.begin(), row.end(), px.begin() + static_cast<std::ptrdiff_t>(y) * c.w)) << "row " << y;
            if (y > 0) {
                const bool same = std::equal(row.begin(), row.end(), px.begin() + static_cast<std::ptrdiff_t>(y - 1) * c.w);
                EXPECT_EQ(same, packed.RowKey(y) == packed.RowKey(y - 1)) << "row " << y;
            }
        }
    }
}

class PackedPictureTest : public PlatformTest {
protected:
    static constexpr int kW = 512, kH = 160;

    void SetUp() override {
        PlatformTest::SetUp();
        // A folder of its own: ctest runs these tests side by side in other processes.
        path_ = (folder_.Path() / "packed_picture_test.png").string();
        const std::vector<std::uint32_t> px = Picture(kW, kH, Banded);
        ASSERT_TRUE(WritePng(path_, kW, kH, px.data()));
    }

    static bool Packed(Handle image) { return !images::Find(image)->packed.empty(); }
    static Handle Page(Colour c, int w = 300, int h = 200) {
        const Handle page = ImageNew(w, h);
        ImageFillBox(page, 0, 0, w - 1, h - 1, c);
        return page;
    }
    // Passes of the frame limiter, which packs again what was made whole a while ago.
    static void Passes(int n) {
        for (int i = 0; i < n; ++i) FrameLimit(0);
    }

    TempFolder folder_{"quenholt-packed"};
    std::string path_;
};

TEST_F(PackedPictureTest, PutsFromAPackedPictureGiveWhatItsPixelsGive) {
    const Handle packed = ImageLoad(path_);
    const Handle whole = ImageLoad(path_);
    ASSERT_TRUE(Packed(packed));
    ImagePixels(whole);  // made whole
    ASSERT_FALSE(Packed(whole));
    struct Case {
        const char* what;
        std::function<void(Handle src, Handle dst)> put;
    };
    const Case cases[] = {
        {"at a place, cut off", [](Handle s, Handle d) { ImagePutAt(s, d, -150, 40); }},
        {"scaled down", [](Handle s, Handle d) { ImagePut(s, d, 10, 10, 290, 150); }},
        {"mirrored both ways and scaled up", [](Handle s, Handle d) { ImagePut(s, d, 280, 190, -400, -300); }},
        {"over all of it", [](Handle s, Handle d) { ImagePutAll(s, d); }},
        {"over all of it on black", [](Handle s, Handle d) { ImagePutAllOnBlack(s, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle fromPacked = Page(kBackground), fromWhole = Page(kBackground);
        c.put(packed, fromPacked);
        c.put(whole, fromWhole);
        EXPECT_TRUE(PixelsOf(fromPacked) == PixelsOf(fromWhole));
        EXPECT_TRUE(Packed(packed)) << "drawing from it leaves it packed";
    }
}

// A picture drawn on is made whole, and packed again with what was drawn a
// second of passes later; one cleared to transparent and then packed is still
// put as it now is.
TEST_F(PackedPictureTest, DrawnOnItIsPackedAgainWithTheDrawing) {
    const Handle picture = ImageLoad(path_);
    ImageClearTransparent(picture);
    ImageFillBox(picture, 10, 10, 19, 19, kBlue);
    EXPECT_FALSE(Packed(picture));
    Passes(70);
    ASSERT_TRUE(Packed(picture));
    const Handle page = Page(kBackground, kW, kH);
    ImagePutAll(picture, page);  // read the packed rows, not the gone pixels
    const Handle expected = Page(kBackground, kW, kH);
    ImageFillBox(expected, 10, 10, 19, 19, kBlue);
    EXPECT_TRUE(PixelsOf(page) == PixelsOf(expected));
}

// One made whole again and again is drawn on all the time: it stays whole.
TEST_F(PackedPictureTest, OneMadeWholeOftenStaysWhole) {
    const Handle picture = ImageLoad(path_);
    const std::vector<Colour> before = PixelsOf(picture);
    int packedAgain = 0;
    for (int i = 0; i < 6; ++i) {
        ImagePixels(picture)[0] = kGreen;
        Passes(70);
        packedAgain += Packed(picture);
    }
    EXPECT_EQ(3, packedAgain);
    EXPECT_FALSE(Packed(picture));
    std::vector<Colour> after = PixelsOf(picture);
    after[0] = before[0];
    EXPECT_TRUE(after == before);
}

}  // namespace
