// Shared set-up of the status-bar, menu and shop tests: the layers of a
// headless run, the game's font in its three sizes, and solid pictures whose
// colour shows where they were drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/Engine.h"
#include "core/layers_fixture.h"

namespace {

inline Handle Solid(Colour c, int w = 16, int h = 16) {
    const Handle im = ImageNew(w, h);
    std::uint32_t* px = ImagePixels(im);
    std::fill(px, px + static_cast<std::size_t>(w) * h, c);
    return im;
}

// True when the cells of text row `row`, columns `column` to
// `column + span - 1`, of `image` show exactly `text` printed from
// `column` in `font`, white over `background`, and nothing else.
inline bool CellsShow(Handle image, Handle font, int row, int column, const std::string& text, int span,
                      Colour background = ColorRgb(0, 0, 0)) {
    const int w = ImageWidth(image), h = ImageHeight(image);
    const Handle expected = ImageNew(w, h);
    std::uint32_t* px = ImagePixels(expected);
    std::fill(px, px + static_cast<std::size_t>(w) * h, background);
    const Handle oldDest = ImageGetDest();
    ImageSetDest(expected);
    FontSet(font);
    TextSetColor(ColorRgb(255, 255, 255));
    TextLocate(row, column);
    TextPrint(text, false);
    ImageSetDest(oldDest);
    const int cw = FontWidth(font), ch = FontHeight(font);
    bool same = true;
    for (int y = (row - 1) * ch; y < row * ch && y < h; ++y)
        for (int x = (column - 1) * cw; x < (column - 1 + span) * cw && x < w; ++x)
            if (ImagePixels(image)[static_cast<std::size_t>(y) * w + x] !=
                px[static_cast<std::size_t>(y) * w + x])
                same = false;
    ImageFree(expected);
    return same;
}

class UiTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        LoadGameFonts(std::string(QUENHOLT_GAME_DIR) + "/Data/Glyphon.ttf");
        ASSERT_GT(Game.FontSmall, 0);
        ASSERT_GT(Game.FontMedium, 0);
        Game.PanelHeight = 500;
        Game.PanelTop = -300;
    }
};

}  // namespace
