// TrueType fonts through FreeType, each at one pixel height, with a cache of
// rendered glyphs.
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <string>

#include "image_store.h"

namespace fonts {
namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// The grid step of a face drawn on whole cells (a pixel font): in font units,
// the ascender, the descender, the advance and every outline point of the
// printable ASCII glyphs lie on multiples of it, the em holds a whole number
// of steps and the line at most 32. 0 for any other face.
FT_Pos PixelGrid(FT_Face face) {
    if (!FT_IS_SCALABLE(face) || face->ascender <= face->descender) return 0;
    FT_Pos step = std::gcd<FT_Pos>(face->ascender, face->descender);
    for (FT_ULong c = 33; c < 127 && step > 0; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0) return 0;
        const FT_GlyphSlot slot = face->glyph;
        step = std::gcd(step, slot->advance.x);
        for (int k = 0; k < slot->outline.n_points; ++k)
            step = std::gcd(std::gcd(step, slot->outline.points[k].x), slot->outline.points[k].y);
    }
    if (step <= 0 || face->units_per_EM % step != 0) return 0;
    if ((face->ascender - face->descender) / step > 32) return 0;
    return step;
}

// A face scaled so that its full line (ascender to descender) is the cell
// height. The cell width is the face's advance (the same for every character
// of a monospace face), or a wider cell asked for by the caller, into which
// the glyphs are stretched and centred. A pixel font is drawn in whole blocks
// instead (OpenPixels).
class FaceFont : public Font {
public:
    static std::unique_ptr<FaceFont> Open(const std::string& path, int pixelHeight, bool wantBold, int wideCell = 0) {
        FT_Library lib = Library();
        if (!lib) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
        std::unique_ptr<FaceFont> font(new FaceFont(face));
        if (const FT_Pos step = PixelGrid(face))
            return font->OpenPixels(step, pixelHeight, wideCell) ? std::move(font) : nullptr;
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        request.height = static_cast<FT_Long>(pixelHeight) * 64;
        if (FT_Request_Size(face, &request) != 0) return nullptr;
        if (FT_Load_Char(face, 'M', FT_LOAD_DEFAULT) != 0) return nullptr;
        const FT_Pos advance = std::max<FT_Pos>(64, face->glyph->advance.x);
        font->cellW = std::max(1, static_cast<int>((advance + 32) >> 6));
        font->cellH = pixelHeight;
        if (wideCell > font->cellW) {
            // Leave a gap of a sixth of the cell between letters, and make
            // the letters a fifth taller: capitals still fit above the
            // baseline, descenders lose at most a pixel.
            const FT_Pos inked = static_cast<FT_Pos>(wideCell - std::max(2, wideCell / 6)) * 64;
            FT_Matrix stretch{static_cast<FT_Fixed>((inked << 16) / advance), 0, 0, 0x13333};
            if (stretch.xx > 0x10000) {
                FT_Set_Transform(face, &stretch, nullptr);
                font->inset_ = static_cast<int>((static_cast<FT_Pos>(wideCell) * 64 - inked) / 2 + 32) >> 6;
            }
            font->cellW = wideCell;
        }
        font->baseline_ = std::clamp(static_cast<int>((face->size->metrics.ascender + 32) >> 6), 0, pixelHeight);
        font->embolden_ = wantBold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
        return font;
    }

    ~FaceFont() override { FT_Done_Face(face_); }

    const Glyph& GlyphOf(unsigned char c) override {
        auto& slot = cache_[c];
        if (!slot) slot = Render(c);
        return *slot;
    }

private:
    explicit FaceFont(FT_Face face) : face_(face) {}

    // A grid step of the pixel font becomes a block of sy pixels, sy the
    // largest whole number whose line fits the pixel height; the line sits in
    // the middle of the cell, on whole blocks. In a cell wider than the
    // font's own the blocks are widened a whole number of times, as far as
    // leaves a block between letters, so that the letters fill the cell as
    // other faces' stretched glyphs do. Drawn without smoothing.
    bool OpenPixels(FT_Pos step, int pixelHeight, int wideCell) {
        const int line = static_cast<int>((face_->ascender - face_->descender) / step);
        const int ink = static_cast<int>((face_->bbox.xMax - std::min<FT_Pos>(0, face_->bbox.xMin) + step - 1) / step);
        if (FT_Load_Char(face_, 'M', FT_LOAD_NO_SCALE) != 0) return false;
        const int advance = static_cast<int>(face_->glyph->advance.x / step);
        const int sy = std::max(1, pixelHeight / line);
        int sx = sy;
        cellW = std::max(1, advance * sy);
        if (wideCell > cellW) {
            sx = sy * std::max(1, (wideCell - sy) / std::max(1, ink * sy));
            cellW = wideCell;
        }
        cellH = pixelHeight;
        const int em = static_cast<int>(face_->units_per_EM / step);
        if (FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(em * sx), static_cast<FT_UInt>(em * sy)) != 0) return false;
        baseline_ = (pixelHeight - line * sy) / 2 / sy * sy + static_cast<int>(face_->ascender / step) * sy;
        loadFlags_ = FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO;
        renderMode_ = FT_RENDER_MODE_MONO;
        return true;
    }

    std::unique_ptr<Glyph> Render(unsigned char c) {
        auto glyph = std::make_unique<Glyph>();
        if (c < 32 || c == 127) return glyph;  // control codes draw nothing
        if (FT_Load_Char(face_, c, loadFlags_) != 0) return glyph;
        FT_GlyphSlot slot = face_->glyph;
        if (embolden_) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, renderMode_) != 0) return glyph;
        const FT_Bitmap& bm = slot->bitmap;
        glyph->left = slot->bitmap_left + inset_;
        glyph->top = baseline_ - slot->bitmap_top;
        glyph->w = static_cast<int>(bm.width);
        glyph->h = static_cast<int>(bm.rows);
        glyph->coverage.resize(static_cast<std::size_t>(glyph->w) * glyph->h);
        for (int y = 0; y < glyph->h; ++y) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < glyph->w; ++x) {
                std::uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
                glyph->coverage[static_cast<std::size_t>(y) * glyph->w + x] = v;
            }
        }
        return glyph;
    }

    FT_Face face_;
    bool embolden_ = false;
    int baseline_ = 0;
    int inset_ = 0;  // left margin of a stretched glyph in its wide cell
    FT_Int32 loadFlags_ = FT_LOAD_DEFAULT;
    FT_Render_Mode renderMode_ = FT_RENDER_MODE_NORMAL;
    std::array<std::unique_ptr<Glyph>, 256> cache_;
};

std::vector<std::unique_ptr<Font>>& Registry() {
    static std::vector<std::unique_ptr<Font>> fonts;
    return fonts;
}

Handle Register(std::unique_ptr<Font> font) {
    Registry().push_back(std::move(font));
    return static_cast<Handle>(Registry().size());
}

bool WantsBold(std::string_view style) {
    std::string upper(style);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper.find("BOLD") != std::string::npos;
}

}  // namespace

Font& Get(Handle font, CallSite where) {
    auto& fonts = Registry();
    if (font < 1 || static_cast<std::size_t>(font) > fonts.size()) ErrorRaise(258, where);
    return *fonts[static_cast<std::size_t>(font) - 1];
}

Font& Resolve(Handle font) { return Get(font == 0 ? Default() : font); }

Handle Default() {
    // The old text screens' 8 x 16 cells, drawn without smoothing like the
    // game's own font.
    static Handle handle = Register(MakeBuiltin());
    return handle;
}

}  // namespace fonts

Handle FontLoad(const std::string& path, int pixelHeight, std::string_view style, int cellWidth) {
    if (pixelHeight < 1 || pixelHeight > 1024) return -1;
    if (cellWidth < 0 || cellWidth > 1024) return -1;
    auto face = fonts::FaceFont::Open(FileSystemPath(path), pixelHeight, fonts::WantsBold(style), cellWidth);
    if (!face) return -1;
    return fonts::Register(std::move(face));
}

void FontSet(Handle font, CallSite where) {
    fonts::Get(font, where);
    images::DestImage().font = font;
}

Handle FontGet() {
    Handle font = images::DestImage().font;
    return font ? font : fonts::Default();
}

int FontWidth(Handle font, CallSite where) { return fonts::Get(font, where).cellW; }
int FontHeight(Handle font, CallSite where) { return fonts::Get(font, where).cellH; }
