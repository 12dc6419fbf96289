// The font language (.glyphs): a pixel font drawn as grids of characters, one
// glyph a block, which the build turns into a TrueType file whose outlines
// are the grid's whole cells. See content/FORMAT.md for the language itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source.h"

namespace content {

struct GlyphDef {
    Loc loc;
    std::vector<std::string> rows;  // `height` rows of `width` characters, 'X' inked
};

struct FontDef {
    std::string name;  // the file: Data/<name>.ttf
    Loc loc;
    std::string family, style = "Regular", copyright, licence;
    int width = 0, height = 0;  // every glyph's grid, in cells
    int advance = 0;            // cells from one glyph to the next
    int ascent = 0;             // rows above the baseline
    std::map<int, GlyphDef> glyphs;  // by character code; -1 is the glyph of characters the font lacks
    bool Bold() const { return style == "Bold"; }
};

// Every font of a set of .glyphs files.
class FontSet {
public:
    // Parses one file; fonts add to those of files read before.
    void Parse(const std::string& path);
    const std::map<std::string, FontDef>& Defs() const { return defs_; }

private:
    std::map<std::string, FontDef> defs_;
};

// The TrueType file of a font: one square contour per run of inked cells,
// on a grid of 128 font units a cell; the line (ascent to descent) is the em.
std::vector<std::uint8_t> EncodeTrueType(const FontDef& font);

}  // namespace content
