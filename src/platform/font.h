// Fonts behind the platform's font handles: FreeType faces drawn in a fixed
// cell grid, and the built-in bitmap font of images that never had FontSet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform.h"

namespace fonts {

// One character's coverage (0..255) with its offset from the cell's top left.
struct Glyph {
    int left = 0, top = 0, w = 0, h = 0;
    std::vector<std::uint8_t> coverage;  // w * h, rows from the top
};

class Font {
public:
    virtual ~Font() = default;
    int cellW = 8, cellH = 16;
    // The glyph of a character code (byte values are Latin-1 code points).
    virtual const Glyph& GlyphOf(unsigned char c) = 0;
};

// The font of a handle. Raises 258 when the handle names no font.
Font& Get(Handle font, CallSite where = CallSite::current());
// The same, except that 0 (an image that never had FontSet) is the default.
Font& Resolve(Handle font);
// The default font's handle: the built-in 8 x 16 bitmap font.
Handle Default();

// The built-in font: 8 x 16 cells, printable ASCII, one bit a pixel.
std::unique_ptr<Font> MakeBuiltin();

}  // namespace fonts
