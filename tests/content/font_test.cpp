// The game's font as the game loads it: a pixel font drawn without smoothing,
// every glyph whole blocks of its size's cell on the page's grid, in the
// character cells that place every text of the game by row and column.
#include <gtest/gtest.h>

#include <string>

#include "core/Engine.h"
#include "core/Global.h"
#include "platform.h"
#include "platform/platform_fixture.h"

namespace {

const std::string kFontFile = std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf";

struct Size {
    const char* name;
    int32 GameState::*font;
    int cellW, cellH;  // the cells the texts' rows and columns were placed in
    int block;         // a glyph cell's pixels, each way
};
const Size kSizes[] = {
    {"small (text boxes, menus, shops)", &GameState::FontSmall, 18, 16, 2},
    {"medium (the panel's counters and area)", &GameState::FontMedium, 10, 20, 2},
    {"large (GAME OVER)", &GameState::FontLarge, 27, 24, 3},
};

class GameFontTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        LoadGameFonts(kFontFile);
    }

    // Every printable character, white on black, in rows of 16 from row 1.
    Handle PrintAll(Handle font) {
        const int w = FontWidth(font), h = FontHeight(font);
        const Handle page = ImageNew(16 * w, 6 * h);
        ImageSetDest(page);
        ImageClear();
        FontSet(font);
        TextSetColor(ColorRgb(255, 255, 255));
        for (int c = 32; c < 127; ++c) {
            TextLocate((c - 32) / 16 + 1, (c - 32) % 16 + 1);
            TextPrint(std::string(1, static_cast<char>(c)), false);
        }
        return page;
    }
};

TEST_F(GameFontTest, TheCellsThatPlaceTheTextsKeepTheirSizes) {
    for (const Size& s : kSizes) {
        EXPECT_EQ(FontWidth(Game.*s.font), s.cellW) << s.name;
        EXPECT_EQ(FontHeight(Game.*s.font), s.cellH) << s.name;
    }
}

// No grey at a glyph's edge: every pixel is the text's colour or the page's,
// and the ink is whole blocks on the page's grid of blocks.
TEST_F(GameFontTest, GlyphsAreWholeBlocksWithoutSmoothing) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        const Handle page = PrintAll(Game.*s.font);
        const int w = ImageWidth(page), h = ImageHeight(page);
        const Colour* px = ImagePixels(page);
        int grey = 0, broken = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Colour c = px[y * w + x];
                grey += c != 0xFF000000u && c != 0xFFFFFFFFu;
                broken += c != px[(y - y % s.block) * w + (x - x % s.block)];
            }
        EXPECT_EQ(grey, 0) << "pixels neither ink nor page";
        EXPECT_EQ(broken, 0) << "pixels that break a block of " << s.block;
    }
}

// Every printable character but the blank has ink, inside its own cell, and
// in the wide cells the letters fill most of the cell's width with a gap left.
TEST_F(GameFontTest, EveryCharacterIsDrawnInItsCell) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        const Handle page = PrintAll(Game.*s.font);
        const int w = ImageWidth(page);
        const Colour* px = ImagePixels(page);
        int widest = 0;
        for (int c = 32; c < 127; ++c) {
            const int x0 = ((c - 32) % 16) * s.cellW, y0 = ((c - 32) / 16) * s.cellH;
            int ink = 0, left = s.cellW, right = -1;
            for (int y = y0; y < y0 + s.cellH; ++y)
                for (int x = x0; x < x0 + s.cellW; ++x)
                    if (px[y * w + x] != 0xFF000000u) ++ink, left = std::min(left, x - x0), right = std::max(right, x - x0);
            EXPECT_EQ(ink > 0, c != ' ') << "'" << static_cast<char>(c) << "'";
            if (ink > 0) {
                EXPECT_LT(right, s.cellW - 1) << "'" << static_cast<char>(c) << "' leaves no gap";
            }
            widest = std::max(widest, right - left + 1);
        }
        EXPECT_GE(4 * widest, 3 * s.cellW) << "the widest letter is " << widest << " of " << s.cellW << " pixels";
    }
}

// The old 80-column text screens (the credits) draw in the default font,
// which has no smoothing either: its pages hold the text's colour and the
// page's, nothing between.
using TextScreenFontTest = PlatformTest;

TEST_F(TextScreenFontTest, HasNoGreyLevels) {
    const Handle page = ScreenLegacyText();
    ASSERT_EQ(FontWidth(FontGet()), 8);
    ASSERT_EQ(FontHeight(FontGet()), 16);
    TextSetColor(ColorRgb(255, 255, 255));
    for (int c = 32; c < 127; ++c) {
        TextLocate((c - 32) / 16 + 1, (c - 32) % 16 + 1);
        TextPrint(std::string(1, static_cast<char>(c)), false);
    }
    const Colour* px = ImagePixels(page);
    int grey = 0, ink = 0;
    for (int i = 0; i < ImageWidth(page) * ImageHeight(page); ++i) {
        grey += px[i] != 0xFF000000u && px[i] != 0xFFFFFFFFu;
        ink += px[i] == 0xFFFFFFFFu;
    }
    EXPECT_EQ(grey, 0);
    EXPECT_GT(ink, 94 * 4);
}

}  // namespace
