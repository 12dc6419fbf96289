// Reading text rows back off a page: whether a row shows a given text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform.h"

// True when text row `row` of the page shows exactly `text` printed from
// column 1 in the page's font and colours over its background (the colour
// of its bottom right pixel).
inline bool RowShows(Handle page, int row, const std::string& text) {
    const int w = ImageWidth(page), h = ImageHeight(page);
    const Handle old = ImageGetDest();
    ImageSetDest(page);
    const int cell = FontHeight(FontGet());
    const Colour background = ImagePixels(page)[static_cast<std::size_t>(h) * w - 1];
    const Handle expected = ImageNew(w, h);
    std::uint32_t* px = ImagePixels(expected);
    std::fill(px, px + static_cast<std::size_t>(w) * h, background);
    ImageSetDest(expected);
    TextLocate(row, 1);
    TextPrint(text, false);
    const std::size_t from = static_cast<std::size_t>(row - 1) * cell * w;
    const bool same = std::memcmp(ImagePixels(page) + from, ImagePixels(expected) + from,
                                  static_cast<std::size_t>(cell) * w * sizeof(std::uint32_t)) == 0;
    ImageFree(expected);
    ImageSetDest(old);
    return same;
}
