// Text on images: a cursor per image moving over a grid of character cells of
// the image's font, print zones, wrapping and scrolling.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "console.h"
#include "font.h"
#include "image_blend.h"
#include "image_store.h"

using images::Image;

namespace {

constexpr int kZoneWidth = 14;
constexpr int kTabWidth = 8;
constexpr int kConsoleRows = 25, kConsoleColumns = 80;

struct Grid {
    int rows, cols;
};

// At least one cell, so that text on an image smaller than a cell is clipped
// rather than lost in arithmetic.
Grid GridOf(const Image& im, const fonts::Font& f) {
    return {std::max(1, im.h / f.cellH), std::max(1, im.w / f.cellW)};
}

// Moves the text rows up by one row and clears the freed bottom row to the
// background colour.
void Scroll(Image& im, const fonts::Font& f, const Grid& g) {
    const int rowPixels = f.cellH;
    const int used = std::min(g.rows * rowPixels, im.h);
    im.MarkAll();
    if (used > rowPixels)
        std::memmove(im.Row(0), im.Row(rowPixels), static_cast<std::size_t>(used - rowPixels) * im.w * sizeof(std::uint32_t));
    for (int y = std::max(used - rowPixels, 0); y < used; ++y) std::fill(im.Row(y), im.Row(y) + im.w, im.bg);
}

void NewLine(Image& im, const fonts::Font& f, const Grid& g) {
    im.col = 1;
    if (im.row < g.rows) ++im.row;
    else Scroll(im, f, g);
}

void DrawCell(Image& im, fonts::Font& f, unsigned char c) {
    const int x0 = (im.col - 1) * f.cellW, y0 = (im.row - 1) * f.cellH;
    const int cx0 = std::max(x0, 0), cx1 = std::min(x0 + f.cellW, im.w);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y0 + f.cellH, im.h);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    im.Mark(cx0, cy0, cx1 - 1, cy1 - 1);
    if (im.bg >> 24)
        for (int y = cy0; y < cy1; ++y) images::FillRow(im.Row(y) + cx0, static_cast<std::size_t>(cx1 - cx0), im.bg);
    const std::uint32_t fa = im.fg >> 24;
    if (fa == 0) return;
    const std::uint32_t rgb = im.fg & 0xFFFFFFu;
    const fonts::Glyph& glyph = f.GlyphOf(c);
    for (int gy = 0; gy < glyph.h; ++gy) {
        const int y = y0 + glyph.top + gy;
        if (y < cy0 || y >= cy1) continue;
        std::uint32_t* row = im.Row(y);
        const std::uint8_t* cov = glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.w;
        for (int gx = 0; gx < glyph.w; ++gx) {
            const int x = x0 + glyph.left + gx;
            if (x < cx0 || x >= cx1 || cov[gx] == 0) continue;
            const std::uint32_t a = (fa * cov[gx] + 127) / 255;
            row[x] = images::Over(row[x], rgb | (a << 24));
        }
    }
}

// Characters of the text before its first line break.
std::size_t FirstLineLength(std::string_view text) {
    std::size_t n = text.find_first_of("\r\n");
    return n == std::string_view::npos ? text.size() : n;
}

void PrintOn(Image& im, std::string_view text, bool endLine) {
    fonts::Font& f = fonts::Resolve(im.font);
    const Grid g = GridOf(im, f);
    im.row = std::clamp(im.row, 1, g.rows);  // the font may have grown since the cursor was set
    // A text that does not fit in the rest of the row starts on the next one.
    const std::size_t first = FirstLineLength(text);
    if (first > 0 && im.col > 1 && static_cast<long long>(im.col) - 1 + static_cast<long long>(first) > g.cols)
        NewLine(im, f, g);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one line end
            NewLine(im, f, g);
            continue;
        }
        if (im.col > g.cols) NewLine(im, f, g);
        if (c == '\t') {
            im.col = ((im.col - 1) / kTabWidth + 1) * kTabWidth + 1;
            continue;
        }
        DrawCell(im, f, c);
        ++im.col;
    }
    if (endLine) NewLine(im, f, g);
}

// How a number prints: integers as integers, anything else as a single.
std::string NumberText(double value) {
    if (value == std::floor(value) && std::fabs(value) <= 2147483647.0) return StringFromInt32(static_cast<std::int32_t>(value));
    return StringFromSingle(static_cast<float>(value));
}

}  // namespace

void TextLocate(int row, int column, CallSite where) {
    Image& im = images::DestImage();
    if (row < 1 || column < 1) ErrorRaise(5, where);
    if (!im.console) {
        const Grid g = GridOf(im, fonts::Resolve(im.font));
        if (row > g.rows || column > g.cols) ErrorRaise(5, where);
    }
    im.row = row;
    im.col = column;
}

int TextCursorRow() { return images::DestImage().row; }
int TextCursorColumn() { return images::DestImage().col; }

void TextSetColor(Colour foreground) { images::DestImage().fg = foreground; }

void TextSetColor(Colour foreground, Colour background) {
    Image& im = images::DestImage();
    im.fg = foreground;
    im.bg = background;
}

void TextPrint(std::string_view text, bool endLine) {
    Image& im = images::DestImage();
    if (im.console) console::Print(im, text, endLine);
    else PrintOn(im, text, endLine);
}

void TextPrintNumber(double value, bool endLine) { TextPrint(NumberText(value) + " ", endLine); }

void TextNextZone() {
    Image& im = images::DestImage();
    const int next = ((im.col - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    const int cols = im.console ? kConsoleColumns : GridOf(im, fonts::Resolve(im.font)).cols;
    if (im.console) {
        // The console is a stream: blanks carry its text to the zone.
        if (next <= cols) console::Print(im, std::string(static_cast<std::size_t>(next - im.col), ' '), false);
        else console::Print(im, "", true);
    } else if (next <= cols) {
        im.col = next;
    } else {
        fonts::Font& f = fonts::Resolve(im.font);
        NewLine(im, f, GridOf(im, f));
    }
}

int TextRows() {
    const Image& im = images::DestImage();
    return im.console ? kConsoleRows : im.h / fonts::Resolve(im.font).cellH;
}

int TextColumns() {
    const Image& im = images::DestImage();
    return im.console ? kConsoleColumns : im.w / fonts::Resolve(im.font).cellW;
}
