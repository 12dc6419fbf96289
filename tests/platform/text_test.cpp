#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "font.h"
#include "headless.h"
#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

// A 40 x 5 cell page in a 16-pixel font.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Start();
        font = FontLoad(kFontPath, 16);
        ASSERT_GT(font, 0);
        cw = FontWidth(font);
        ch = FontHeight(font);
        page = ImageNew(40 * cw, 5 * ch);
        ImageSetDest(page);
        ImageClear();
        FontSet(font);
    }
    void TearDown() override { headless::Stop(); }

    std::pair<int, int> Cursor() { return {TextCursorRow(), TextCursorColumn()}; }

    // Pixels of cell (row, column) that differ from opaque black.
    int Inked(int row, int column) {
        const Colour* px = ImagePixels(page);
        int n = 0;
        for (int y = (row - 1) * ch; y < row * ch; ++y)
            for (int x = (column - 1) * cw; x < column * cw; ++x) n += px[y * ImageWidth(page) + x] != 0xFF000000;
        return n;
    }

    Handle font = 0, page = 0;
    int cw = 0, ch = 0;
};

TEST_F(TextTest, FontCellAndGrid) {
    EXPECT_EQ(ch, 16);
    EXPECT_GE(cw, 7);
    EXPECT_LE(cw, 10);
    EXPECT_EQ(TextRows(), 5);
    EXPECT_EQ(TextColumns(), 40);
    EXPECT_EQ(FontGet(), font);
}

// A wider cell than the face's own: the cursor steps by it and the glyph is
// widened into it, ink on both halves of the cell and none in the next one.
TEST_F(TextTest, WideCellsStretchTheGlyphs) {
    const Handle wide = FontLoad(kFontPath, 16, "MONOSPACE, BOLD", 18);
    ASSERT_GT(wide, 0);
    EXPECT_EQ(FontWidth(wide), 18);
    EXPECT_EQ(FontHeight(wide), 16);
    EXPECT_EQ(FontWidth(FontLoad(kFontPath, 16, "MONOSPACE, BOLD", 4)), cw);  // narrower: the face's own
    EXPECT_EQ(FontLoad(kFontPath, 16, "MONOSPACE, BOLD", -1), -1);

    Handle page18 = ImageNew(18 * 4, 16);
    ImageSetDest(page18);
    ImageClear();
    FontSet(wide);
    TextLocate(1, 1);
    TextPrint("H", false);
    EXPECT_EQ(TextCursorColumn(), 2);
    const Colour* px = ImagePixels(page18);
    int left = 0, right = 0, beyond = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 72; ++x) {
            if (px[y * 72 + x] == 0xFF000000) continue;
            (x < 9 ? left : x < 18 ? right : beyond)++;
        }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(beyond, 0);
    // The H's two stems: the widened glyph spans most of the cell.
    int first = 72, last = -1;
    for (int x = 0; x < 18; ++x)
        if (px[8 * 72 + x] != 0xFF000000) first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(last - first, 11);
}

TEST_F(TextTest, FontErrors) {
    EXPECT_EQ(FontLoad("/no/such/font.ttf", 16), -1);
    EXPECT_EQ(FontLoad(kFontPath, 0), -1);
    EXPECT_EQ(RaisedCode([] { FontSet(0); }), 258u);
    EXPECT_EQ(RaisedCode([] { FontSet(-1); }), 258u);
    EXPECT_EQ(RaisedCode([] { FontSet(99999); }), 258u);
    EXPECT_EQ(RaisedCode([] { FontWidth(99999); }), 258u);
}

TEST_F(TextTest, ImagesWithoutAFontUseTheDefault) {
    Handle im = ImageNew(640, 480);
    ImageSetDest(im);
    Handle def = FontGet();
    EXPECT_GT(def, 0);
    EXPECT_EQ(FontHeight(def), 16);
    EXPECT_EQ(TextRows(), 30);
    EXPECT_EQ(TextColumns(), 80);  // the old 80 x 30 text screen
    EXPECT_EQ(FontWidth(def), 8);
}

TEST_F(TextTest, CursorMovesByPrintLocateAndZones) {
    using P = std::pair<int, int>;
    EXPECT_EQ(Cursor(), P(1, 1));
    TextLocate(2, 3);
    TextPrint("ab", false);
    EXPECT_EQ(Cursor(), P(2, 5));
    TextNextZone();
    EXPECT_EQ(Cursor(), P(2, 15));
    TextNextZone();
    EXPECT_EQ(Cursor(), P(2, 29));
    TextNextZone();  // 43 is past the 40 columns
    EXPECT_EQ(Cursor(), P(3, 1));
    TextPrint("x");
    EXPECT_EQ(Cursor(), P(4, 1));
    TextLocate(1, 14);
    TextNextZone();
    EXPECT_EQ(Cursor(), P(1, 15));
    TextPrint("a\r\nb\nc", false);  // line breaks inside the text
    EXPECT_EQ(Cursor(), P(3, 2));
    EXPECT_EQ(RaisedCode([] { TextLocate(0, 1); }), 5u);
    EXPECT_EQ(RaisedCode([] { TextLocate(6, 1); }), 5u);
    EXPECT_EQ(RaisedCode([] { TextLocate(1, 41); }), 5u);
}

TEST_F(TextTest, NumbersPrintWithTheirBlanks) {
    using P = std::pair<int, int>;
    TextPrintNumber(5, false);  // " 5 "
    EXPECT_EQ(Cursor(), P(1, 4));
    TextPrintNumber(-2.5, false);  // "-2.5 "
    EXPECT_EQ(Cursor(), P(1, 9));
    TextPrintNumber(0.5, true);  // " .5 "
    EXPECT_EQ(Cursor(), P(2, 1));
    EXPECT_EQ(Inked(1, 1), 0);  // the leading blank
    EXPECT_GT(Inked(1, 2), 0);  // "5"
    EXPECT_EQ(Inked(1, 3), 0);  // the trailing blank
}

TEST_F(TextTest, TextThatDoesNotFitStartsOnTheNextRow) {
    using P = std::pair<int, int>;
    TextLocate(1, 38);
    TextPrint("abcde", false);
    EXPECT_EQ(Cursor(), P(2, 6));
    EXPECT_EQ(Inked(1, 38), 0);
    EXPECT_GT(Inked(2, 1), 0);
    // Exactly the rest of the row fits.
    TextLocate(3, 38);
    TextPrint("abc", false);
    EXPECT_EQ(Cursor(), P(3, 41));
    TextPrint("d", false);
    EXPECT_EQ(Cursor(), P(4, 2));
    // Longer than a row: wraps character by character.
    TextLocate(1, 1);
    TextPrint(std::string(45, 'x'), false);
    EXPECT_EQ(Cursor(), P(2, 6));
}

TEST_F(TextTest, EndingALineOnTheBottomRowScrolls) {
    using P = std::pair<int, int>;
    TextLocate(2, 1);
    TextPrint("M", false);
    ASSERT_GT(Inked(2, 1), 0);
    ASSERT_EQ(Inked(1, 1), 0);
    TextLocate(5, 1);
    TextPrint("last", false);
    EXPECT_EQ(Cursor(), P(5, 5));  // no scroll without a line end
    EXPECT_GT(Inked(2, 1), 0);
    TextPrint("");
    EXPECT_EQ(Cursor(), P(5, 1));
    EXPECT_GT(Inked(1, 1), 0);  // the M moved up a row
    EXPECT_EQ(Inked(2, 1), 0);
    EXPECT_GT(Inked(4, 1), 0);  // so did "last"
}

TEST_F(TextTest, ColoursOfTextAndBackground) {
    TextSetColor(0xFFFF0000);
    TextPrint("#", false);
    const Colour* px = ImagePixels(page);
    bool red = false;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) red |= px[y * ImageWidth(page) + x] == 0xFFFF0000;
    EXPECT_TRUE(red);
    // A background with alpha fills the whole cell; without, the cell keeps what was there.
    TextSetColor(0xFFFFFFFF, 0xFF0000FF);
    TextPrint(" ", false);
    EXPECT_EQ(Inked(1, 2), cw * ch);
    TextSetColor(0xFFFFFFFF, 0x00000000);
    TextPrint(" ", false);
    EXPECT_EQ(Inked(1, 3), 0);
    // A fully transparent foreground draws nothing.
    TextSetColor(0x00FFFFFF);
    TextPrint("#", false);
    EXPECT_EQ(Inked(1, 4), 0);
}

TEST_F(TextTest, ConsolePrintsToStderr) {
    ImageSetDest(ConsoleHandle());
    TextSetColor(ColorRgb(0, 255, 0));
    ::testing::internal::CaptureStderr();
    TextPrint("hello", false);
    TextNextZone();
    TextPrintNumber(42);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("hello"), std::string::npos);
    EXPECT_NE(out.find(std::string(9, ' ') + " 42 \n"), std::string::npos) << out;
}

}  // namespace

namespace {

TEST(BuiltinFont, HasPrintableAsciiInEightBySixteenCells) {
    auto font = fonts::MakeBuiltin();
    EXPECT_EQ(font->cellW, 8);
    EXPECT_EQ(font->cellH, 16);
    for (unsigned char c : {'A', 'z', '0', '~', '#'}) {
        const fonts::Glyph& g = font->GlyphOf(c);
        int ink = 0;
        for (std::uint8_t v : g.coverage) ink += v != 0;
        EXPECT_GT(ink, 4) << c;
    }
    EXPECT_TRUE(font->GlyphOf(' ').coverage.empty() || font->GlyphOf(' ').coverage == std::vector<std::uint8_t>(128, 0));
    EXPECT_TRUE(font->GlyphOf(200).coverage.empty());
}

}  // namespace
