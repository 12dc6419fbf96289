// TrueType fonts through FreeType, each at one pixel height, with a cache of
// rendered glyphs.
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cctype>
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

// A face scaled so that its full line (ascender to descender) is the cell
// height. The cell width is the face's advance (the same for every character
// of a monospace face), or a wider cell asked for by the caller, into which
// the glyphs are stretched and centred.
class FaceFont : public Font {
public:
    static std::unique_ptr<FaceFont> Open(const std::string& path, int pixelHeight, bool wantBold, int wideCell = 0) {
        FT_Library lib = Library();
        if (!lib) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
        std::unique_ptr<FaceFont> font(new FaceFont(face));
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

    std::unique_ptr<Glyph> Render(unsigned char c) {
        auto glyph = std::make_unique<Glyph>();
        if (c < 32 || c == 127) return glyph;  // control codes draw nothing
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) return glyph;
        FT_GlyphSlot slot = face_->glyph;
        if (embolden_) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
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
    static Handle handle = [] {
        // The system's copy of the face, then the game's own font file.
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "Data/Glyphon.ttf"})
            if (auto face = FaceFont::Open(path, 16, true)) return Register(std::move(face));
        return Register(MakeBuiltin());
    }();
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
