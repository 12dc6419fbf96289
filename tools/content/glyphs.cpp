/*
 * FontSet::Parse reads a .glyphs source, already split into lines and words by ReadSource, into
 * one FontDef per 'font NAME' ... 'end' block. Inside a block, header keys may come in any order,
 * except that 'grid' must come before the first 'glyph', and each 'glyph' line takes exactly as
 * many following lines as the grid is tall. The helpers RestOf, NumberOf and CodeOf check and
 * convert single values and report errors through Fail with the line's location. After each block
 * the required fields and their relations are checked, and the font joins defs_, which is kept
 * across files.
 */
#include "glyphs.h"

#include <cstdlib>

namespace content {

namespace {

// The rest of a header line after its key, as written.
std::string RestOf(const SourceLine& line) {
    // The value starts after the first blank and any blanks that follow it, so inner spacing is
    // kept as written: "family  Pixel  Sans" gives "Pixel  Sans".
    const std::size_t gap = line.text.find_first_of(" \t");
    if (gap == std::string::npos) Fail(line.loc, "'" + line.words[0] + "' needs a value");
    return line.text.substr(line.text.find_first_not_of(" \t", gap));
}

// Exactly one value, a whole number with low and high both allowed.
int NumberOf(const SourceLine& line, int low, int high) {
    int v = 0;
    if (line.words.size() != 2 || !ToInt(line.words[1], v) || v < low || v > high)
        Fail(line.loc, "'" + line.words[0] + "' needs a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high));
    return v;
}

// "A" (one character), "space", "missing" (-1) or "U+0023".
int CodeOf(const SourceLine& line) {
    if (line.words.size() != 2) Fail(line.loc, "'glyph' needs one character, space, missing or U+XXXX");
    const std::string& w = line.words[1];
    if (w == "space") return ' ';
    if (w == "missing") return -1;
    // A single character is read through unsigned char, so a byte above 127 gives 128..255 and not
    // a negative code.
    if (w.size() == 1) return static_cast<unsigned char>(w[0]);
    // "U+" with one to four hex digits; end must reach the string's end, so "U+2G" is refused. The
    // range 32..255 without 127 is accepted: "U+0023" gives 35.
    if (w.size() > 2 && w.size() <= 6 && w.compare(0, 2, "U+") == 0) {
        char* end = nullptr;
        const long v = std::strtol(w.c_str() + 2, &end, 16);
        if (*end == '\0' && v >= 32 && v <= 255 && v != 127) return static_cast<int>(v);
    }
    Fail(line.loc, "'" + w + "' is not a printable Latin-1 character, space, missing or U+XXXX");
}

}  // namespace

void FontSet::Parse(const std::string& path) {
    const std::vector<SourceLine> lines = ReadSource(path);
    std::size_t i = 0;
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        // Each block must open with exactly 'font NAME'; anything else between blocks is an error.
        if (head.words[0] != "font" || head.words.size() != 2) Fail(head.loc, "expected 'font NAME'");
        FontDef font;
        font.name = head.words[1];
        font.loc = head.loc;
        // defs_ holds the fonts of earlier files too, so a name reused in another file is caught
        // here.
        if (defs_.count(font.name)) Fail(head.loc, "font '" + font.name + "' is defined twice");
        bool ended = false;
        while (i < lines.size() && !ended) {
            const SourceLine& line = lines[i++];
            const std::string& key = line.words[0];
            if (key == "end") {
                ended = true;
            } else if (key == "family") {
                font.family = RestOf(line);
            } else if (key == "style") {
                font.style = RestOf(line);
                if (font.style != "Regular" && font.style != "Bold") Fail(line.loc, "the style is Regular or Bold");
            } else if (key == "copyright") {
                font.copyright = RestOf(line);
            } else if (key == "licence") {
                font.licence = RestOf(line);
            } else if (key == "grid") {
                // ToSize reads "WxH"; the upper limit of 32 cells is checked here.
                if (line.words.size() != 2 || !ToSize(line.words[1], font.width, font.height) || font.width > 32 ||
                    font.height > 32)
                    Fail(line.loc, "'grid' needs WxH, each 1 to 32 cells");
            } else if (key == "advance") {
                font.advance = NumberOf(line, 1, 64);
            } else if (key == "ascent") {
                font.ascent = NumberOf(line, 1, 32);
            } else if (key == "glyph") {
                // A glyph's rows are counted and measured by the grid, so the grid must already be
                // known.
                if (font.width == 0) Fail(line.loc, "'grid' comes before the first glyph");
                const int code = CodeOf(line);
                if (font.glyphs.count(code)) Fail(line.loc, "the glyph '" + line.words[1] + "' is drawn twice");
                GlyphDef glyph;
                glyph.loc = line.loc;
                // The next `height` lines are the glyph's rows: a line of more than one word, or
                // 'end' or 'glyph', means the glyph was cut short. If the file ends first, the
                // error points at the glyph line.
                for (int r = 0; r < font.height; ++r) {
                    if (i >= lines.size() || lines[i].words.size() != 1 || lines[i].words[0] == "end" ||
                        lines[i].words[0] == "glyph")
                        Fail(i < lines.size() ? lines[i].loc : line.loc,
                             "the glyph '" + line.words[1] + "' needs " + std::to_string(font.height) + " rows");
                    const SourceLine& row = lines[i++];
                    // With 'grid 5x7' each glyph takes 7 rows, each exactly 5 characters of '.'
                    // and 'X'.
                    if (static_cast<int>(row.text.size()) != font.width ||
                        row.text.find_first_not_of(".X") != std::string::npos)
                        Fail(row.loc, "a glyph row is " + std::to_string(font.width) + " characters of '.' and 'X'");
                    glyph.rows.push_back(row.text);
                }
                font.glyphs[code] = std::move(glyph);
            } else {
                Fail(line.loc, "unknown font line '" + key + "'");
            }
        }
        if (!ended) Fail(head.loc, "font '" + font.name + "' has no 'end'");
        if (font.family.empty()) Fail(head.loc, "font '" + font.name + "' needs a 'family'");
        // A font must give 'grid', 'advance' and 'ascent'; 'style' may be left as Regular.
        if (font.width == 0 || font.advance == 0 || font.ascent == 0)
            Fail(head.loc, "font '" + font.name + "' needs 'grid', 'advance' and 'ascent'");
        // An advance narrower than the grid would make neighbouring glyphs overlap, and an ascent
        // above the grid's height would put the baseline below it.
        if (font.advance < font.width) Fail(head.loc, "the advance is narrower than the grid");
        if (font.ascent > font.height) Fail(head.loc, "the ascent is taller than the grid");
        // The 'missing' glyph, code -1, is required, since it stands in for every character the
        // font lacks.
        if (!font.glyphs.count(-1)) Fail(head.loc, "font '" + font.name + "' needs a 'missing' glyph");
        defs_[font.name] = std::move(font);
    }
}

}  // namespace content
