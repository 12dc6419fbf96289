// The TrueType encoder of the pixel fonts: the tables a FreeType or any other
// TrueType reader needs (head, hhea, maxp, OS/2, hmtx, cmap, loca, glyf,
// name, post), with simple glyphs of square contours and no hinting
// instructions: the outlines already lie on whole cells. The same font gives
// the same bytes every time (no dates).
#include <algorithm>
#include <array>
#include <cstring>

#include "glyphs.h"

namespace content {

namespace {

constexpr int kUnitsPerCell = 128;

class Bytes {
public:
    void U8(int v) { b_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(int v) {
        U8((v >> 8) & 0xFF);
        U8(v & 0xFF);
    }
    void U32(std::uint32_t v) {
        U16(static_cast<int>(v >> 16));
        U16(static_cast<int>(v & 0xFFFF));
    }
    void Tag(const char* t) {
        for (int i = 0; i < 4; ++i) U8(t[i]);
    }
    void Append(const std::vector<std::uint8_t>& more) { b_.insert(b_.end(), more.begin(), more.end()); }
    void PadTo4() {
        while (b_.size() % 4) U8(0);
    }
    void Put32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    std::size_t Size() const { return b_.size(); }
    const std::vector<std::uint8_t>& Data() const { return b_; }

private:
    std::vector<std::uint8_t> b_;
};

std::uint32_t CheckSum(const std::vector<std::uint8_t>& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

struct Rect {
    int x0, y0, x1, y1;  // font units, y up from the baseline
};

// The inked cells of a glyph as rectangles: each row's runs, a run joined
// to the one of the same span in the row above.
std::vector<Rect> RectsOf(const FontDef& font, const GlyphDef& glyph) {
    std::vector<Rect> rects;
    std::vector<std::size_t> open;  // rectangles whose bottom is the row above
    for (int r = 0; r < font.height; ++r) {
        const std::string& row = glyph.rows[static_cast<std::size_t>(r)];
        const int top = (font.ascent - r) * kUnitsPerCell, bottom = top - kUnitsPerCell;
        std::vector<std::size_t> next;
        for (int x = 0; x < font.width;) {
            if (row[static_cast<std::size_t>(x)] != 'X') {
                ++x;
                continue;
            }
            int end = x;
            while (end < font.width && row[static_cast<std::size_t>(end)] == 'X') ++end;
            const int x0 = x * kUnitsPerCell, x1 = end * kUnitsPerCell;
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](std::size_t k) { return rects[k].x0 == x0 && rects[k].x1 == x1; });
            if (same != open.end()) {
                rects[*same].y0 = bottom;
                next.push_back(*same);
            } else {
                rects.push_back({x0, bottom, x1, top});
                next.push_back(rects.size() - 1);
            }
            x = end;
        }
        open = next;
    }
    return rects;
}

struct Glyph {
    std::vector<Rect> rects;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::vector<std::uint8_t> data;  // the glyf entry, empty for a blank glyph
};

Glyph MakeGlyph(const FontDef& font, const GlyphDef& def) {
    Glyph g;
    g.rects = RectsOf(font, def);
    if (g.rects.empty()) return g;
    g.xMin = g.yMin = 1 << 20;
    g.xMax = g.yMax = -(1 << 20);
    for (const Rect& r : g.rects) {
        g.xMin = std::min(g.xMin, r.x0), g.yMin = std::min(g.yMin, r.y0);
        g.xMax = std::max(g.xMax, r.x1), g.yMax = std::max(g.yMax, r.y1);
    }
    Bytes b;
    b.U16(static_cast<int>(g.rects.size()));
    b.U16(g.xMin), b.U16(g.yMin), b.U16(g.xMax), b.U16(g.yMax);
    for (std::size_t k = 0; k < g.rects.size(); ++k) b.U16(static_cast<int>(4 * k + 3));  // end points
    b.U16(0);                                                                            // no instructions
    for (std::size_t k = 0; k < 4 * g.rects.size(); ++k) b.U8(0x01);                     // on the curve, 16-bit deltas
    // Clockwise (the ink on the right): up the left side, along the top, down the right.
    int px = 0, py = 0;
    std::vector<std::array<int, 2>> points;
    for (const Rect& r : g.rects)
        for (auto p : {std::array<int, 2>{r.x0, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}}) points.push_back(p);
    for (const auto& p : points) b.U16(p[0] - px), px = p[0];
    for (const auto& p : points) b.U16(p[1] - py), py = p[1];
    g.data = b.Data();
    return g;
}

// A name table string: UTF-16BE of Latin-1 text.
std::vector<std::uint8_t> Utf16(const std::string& s) {
    std::vector<std::uint8_t> out;
    for (unsigned char c : s) out.push_back(0), out.push_back(c);
    return out;
}

struct Table {
    const char* tag;
    std::vector<std::uint8_t> data;
};

}  // namespace

std::vector<std::uint8_t> EncodeTrueType(const FontDef& font) {
    // Glyph 0 is the glyph of missing characters, then the font's characters in code order.
    std::vector<int> codes;
    for (const auto& [code, def] : font.glyphs)
        if (code >= 0) codes.push_back(code);
    std::vector<Glyph> glyphs;
    glyphs.push_back(MakeGlyph(font, font.glyphs.at(-1)));
    for (int code : codes) glyphs.push_back(MakeGlyph(font, font.glyphs.at(code)));
    const int count = static_cast<int>(glyphs.size());

    const int unitsPerEm = font.height * kUnitsPerCell;
    const int ascender = font.ascent * kUnitsPerCell, descender = ascender - unitsPerEm;
    const int advance = font.advance * kUnitsPerCell;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0;
    bool any = false;
    for (const Glyph& g : glyphs) {
        if (g.rects.empty()) continue;
        xMin = any ? std::min(xMin, g.xMin) : g.xMin, yMin = any ? std::min(yMin, g.yMin) : g.yMin;
        xMax = any ? std::max(xMax, g.xMax) : g.xMax, yMax = any ? std::max(yMax, g.yMax) : g.yMax;
        any = true;
        maxContours = std::max(maxContours, static_cast<int>(g.rects.size()));
        maxPoints = std::max(maxPoints, 4 * static_cast<int>(g.rects.size()));
    }
    const int macBold = font.Bold() ? 1 : 0;

    std::vector<Table> tables;

    Bytes head;
    head.U32(0x00010000);  // version
    head.U32(0x00010000);  // font revision
    head.U32(0);           // checksum adjustment, set at the end
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);  // baseline and left side bearing at 0, whole pixel sizes
    head.U16(unitsPerEm);
    head.U32(0), head.U32(0), head.U32(0), head.U32(0);  // created, modified: none, for the same bytes
    head.U16(xMin), head.U16(yMin), head.U16(xMax), head.U16(yMax);
    head.U16(macBold);
    head.U16(font.height);  // the smallest readable size: a pixel a cell
    head.U16(2);            // left to right, with neutrals
    head.U16(1);            // long loca offsets
    head.U16(0);
    tables.push_back({"head", head.Data()});

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.U16(ascender), hhea.U16(descender), hhea.U16(0);  // no line gap: the line is the em
    hhea.U16(advance);
    hhea.U16(xMin), hhea.U16(advance - xMax), hhea.U16(xMax);
    hhea.U16(1), hhea.U16(0), hhea.U16(0);  // upright caret
    for (int k = 0; k < 5; ++k) hhea.U16(0);
    hhea.U16(count);
    tables.push_back({"hhea", hhea.Data()});

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(count), maxp.U16(maxPoints), maxp.U16(maxContours);
    maxp.U16(0), maxp.U16(0);  // no composite glyphs
    maxp.U16(2);               // zones
    for (int k = 0; k < 8; ++k) maxp.U16(0);  // no hinting programs, no components
    tables.push_back({"maxp", maxp.Data()});

    Bytes os2;
    os2.U16(4);
    os2.U16(advance);                  // average width: every glyph's advance
    os2.U16(font.Bold() ? 700 : 400);  // weight
    os2.U16(5);                        // normal width
    os2.U16(0);                        // installable without restriction
    const int cell = kUnitsPerCell;
    os2.U16(advance), os2.U16(unitsPerEm / 2), os2.U16(0), os2.U16(cell);                      // subscript
    os2.U16(advance), os2.U16(unitsPerEm / 2), os2.U16(0), os2.U16(ascender - 2 * cell);       // superscript
    os2.U16(cell), os2.U16(ascender / 2);                                                      // strikeout
    os2.U16(0);                                                                                // no class
    for (int v : {2, 0, font.Bold() ? 8 : 5, 9, 0, 0, 0, 0, 0, 0}) os2.U8(v);                  // PANOSE: monospaced
    os2.U32(font.glyphs.rbegin()->first > 126 ? 3u : 1u), os2.U32(0), os2.U32(0), os2.U32(0);  // Basic Latin (+ Latin-1)
    os2.Tag("NONE");
    os2.U16(font.Bold() ? 0x20 : 0x40);  // bold, or regular
    os2.U16(codes.empty() ? 0 : codes.front()), os2.U16(codes.empty() ? 0 : codes.back());
    os2.U16(ascender), os2.U16(descender), os2.U16(0);
    os2.U16(ascender), os2.U16(-descender);
    os2.U32(1), os2.U32(0);           // Latin 1 code page
    os2.U16(ascender - 2 * cell);     // x height
    os2.U16(ascender);                // capital height
    os2.U16(0), os2.U16(' '), os2.U16(1);
    tables.push_back({"OS/2", os2.Data()});

    Bytes hmtx;
    for (const Glyph& g : glyphs) hmtx.U16(advance), hmtx.U16(g.rects.empty() ? 0 : g.xMin);
    tables.push_back({"hmtx", hmtx.Data()});

    // cmap: one format 4 table, a segment per run of consecutive codes, shared
    // by the Unicode and the Windows Unicode encodings.
    struct Segment {
        int first, last, glyph;
    };
    std::vector<Segment> segments;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const int glyph = static_cast<int>(k) + 1;
        if (!segments.empty() && segments.back().last + 1 == codes[k]) segments.back().last = codes[k];
        else segments.push_back({codes[k], codes[k], glyph});
    }
    segments.push_back({0xFFFF, 0xFFFF, 0});
    const int segCount = static_cast<int>(segments.size());
    int searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= 2 * segCount) searchRange *= 2, ++entrySelector;
    Bytes sub;
    sub.U16(4), sub.U16(16 + 8 * segCount), sub.U16(0);
    sub.U16(2 * segCount), sub.U16(searchRange), sub.U16(entrySelector), sub.U16(2 * segCount - searchRange);
    for (const Segment& s : segments) sub.U16(s.last);
    sub.U16(0);
    for (const Segment& s : segments) sub.U16(s.first);
    for (const Segment& s : segments) sub.U16(s.first == 0xFFFF ? 1 : (s.glyph - s.first) & 0xFFFF);
    for (int k = 0; k < segCount; ++k) sub.U16(0);
    Bytes cmap;
    cmap.U16(0), cmap.U16(2);
    cmap.U16(0), cmap.U16(3), cmap.U32(20);  // Unicode BMP
    cmap.U16(3), cmap.U16(1), cmap.U32(20);  // Windows Unicode BMP
    cmap.Append(sub.Data());
    tables.push_back({"cmap", cmap.Data()});

    Bytes glyf, loca;
    for (const Glyph& g : glyphs) {
        loca.U32(static_cast<std::uint32_t>(glyf.Size()));
        glyf.Append(g.data);
        glyf.PadTo4();
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));
    tables.push_back({"loca", loca.Data()});
    tables.push_back({"glyf", glyf.Data()});

    const std::string full = font.family + (font.style == "Regular" ? "" : " " + font.style);
    std::string postscript = font.family + "-" + font.style;
    postscript.erase(std::remove(postscript.begin(), postscript.end(), ' '), postscript.end());
    const std::vector<std::pair<int, std::string>> names = {
        {0, font.copyright}, {1, font.family}, {2, font.style}, {3, full}, {4, full},
        {5, "Version 1.0"},  {6, postscript},  {13, font.licence}};
    Bytes strings, records;
    int nameCount = 0;
    for (const auto& [id, text] : names) {
        if (text.empty()) continue;
        const std::vector<std::uint8_t> utf16 = Utf16(text);
        records.U16(3), records.U16(1), records.U16(0x0409), records.U16(id);
        records.U16(static_cast<int>(utf16.size())), records.U16(static_cast<int>(strings.Size()));
        strings.Append(utf16);
        ++nameCount;
    }
    Bytes name;
    name.U16(0), name.U16(nameCount), name.U16(6 + 12 * nameCount);
    name.Append(records.Data());
    name.Append(strings.Data());
    tables.push_back({"name", name.Data()});

    Bytes post;
    post.U32(0x00030000);  // no glyph names
    post.U32(0);           // upright
    post.U16(-cell), post.U16(cell);
    post.U32(1);  // fixed pitch
    for (int k = 0; k < 4; ++k) post.U32(0);
    tables.push_back({"post", post.Data()});

    // The file: the table directory in tag order, then the tables, each on four bytes.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return std::strncmp(a.tag, b.tag, 4) < 0; });
    const int n = static_cast<int>(tables.size());
    int range = 1, selector = 0;
    while (range * 2 <= n) range *= 2, ++selector;
    Bytes file;
    file.U32(0x00010000);
    file.U16(n), file.U16(16 * range), file.U16(selector), file.U16(16 * n - 16 * range);
    std::size_t offset = 12 + 16 * static_cast<std::size_t>(n), headAt = 0;
    for (const Table& t : tables) {
        file.Tag(t.tag);
        file.U32(CheckSum(t.data));
        file.U32(static_cast<std::uint32_t>(offset));
        file.U32(static_cast<std::uint32_t>(t.data.size()));
        if (std::strncmp(t.tag, "head", 4) == 0) headAt = offset;
        offset += (t.data.size() + 3) / 4 * 4;
    }
    for (const Table& t : tables) {
        file.Append(t.data);
        file.PadTo4();
    }
    file.Put32(headAt + 8, 0xB1B0AFBAu - CheckSum(file.Data()));
    return file.Data();
}

}  // namespace content
