/*
 * Labeler draws text onto a Canvas through FreeType. The constructor opens the first listed font
 * file that exists and loads, sets its pixel size and keeps the ascent and line height in whole
 * pixels. Width and Draw both take each byte of the text as a character code and move a pen by the
 * glyph's advance, so a measured width matches what is drawn. When no font could be opened, Ready
 * is false, Width gives 0 and Draw does nothing.
 */
#include "label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

namespace content {

// Holds the FreeType handles, so the header needs no FreeType includes; ascent is in whole pixels.
struct Labeler::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    int ascent = 0;
};

Labeler::Labeler(const std::string& gameDir, int pixelSize) : impl_(std::make_unique<Impl>()) {
    // If the library cannot start, face stays null, so Ready is false and the destructor frees
    // nothing.
    if (FT_Init_FreeType(&impl_->lib) != 0) return;
    // The game's own pixel font is clear only at whole multiples of its cells.
    const std::string candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                      gameDir + "/Data/Glyphon.ttf"};
    for (const std::string& path : candidates) {
        if (!std::filesystem::exists(path)) continue;
        // The list order is the preference: the first file that both exists and loads is used.
        if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) == 0) break;
        // Cleared so the loop's end test and Ready see no face after a failed load.
        impl_->face = nullptr;
    }
    if (!impl_->face) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels: an ascender of 832 gives
    // 13.
    impl_->ascent = static_cast<int>(impl_->face->size->metrics.ascender >> 6);
    lineHeight_ = static_cast<int>(impl_->face->size->metrics.height >> 6);
}

Labeler::~Labeler() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Labeler::Ready() const { return impl_->face != nullptr; }

int Labeler::Width(const std::string& text) const {
    if (!Ready()) return 0;
    int w = 0;
    for (unsigned char ch : text) {
        // A character that fails to load adds no width, just as Draw skips it.
        if (FT_Load_Char(impl_->face, ch, FT_LOAD_DEFAULT) != 0) continue;
        w += static_cast<int>(impl_->face->glyph->advance.x >> 6);
    }
    return w;
}

void Labeler::Draw(Canvas& dst, int x, int y, const std::string& text, Argb colour) const {
    if (!Ready()) return;
    int penX = x;
    for (unsigned char ch : text) {
        if (FT_Load_Char(impl_->face, ch, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = impl_->face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                // pitch is the bitmap's bytes per row; each byte is the pixel's coverage, 0 to
                // 255.
                int cover = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                if (cover == 0) continue;
                // The glyph is placed from the pen by bitmap_left and from the baseline, y plus
                // the ascent, by bitmap_top, which makes (x, y) the top-left of the line.
                dst.Blend(penX + g->bitmap_left + static_cast<int>(col),
                          y + impl_->ascent - g->bitmap_top + static_cast<int>(row),
                          (colour & 0x00FFFFFFu) | (static_cast<Argb>(cover * Alpha(colour) / 255) << 24));
            }
        penX += static_cast<int>(g->advance.x >> 6);
    }
}

}  // namespace content
