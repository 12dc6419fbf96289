#include "png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; warnings are of no interest to the game.
void SilentWarning(png_structp, png_const_charp) {}
// The caller reports a failure its own way; libpng's default prints to stderr.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The part that uses setjmp holds no objects with destructors, so the
// longjmp on a broken file skips nothing that needs cleaning up.
bool ReadInto(std::FILE* f, int& w, int& h, const PixelsFor& pixelsFor) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Rows are filled into the caller's pixels through row pointers kept in
    // `rows`; both live outside this frame, so a longjmp leaks nothing.
    static thread_local std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        rows.clear();
        return false;
    }
    png_init_io(png, f);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);  // libpng refuses a larger header as it reads it
    // Only IHDR, PLTE, tRNS, IDAT and IEND make the pixels we take (no gamma,
    // no colour profile): every other chunk is passed over, never held. libpng would
    // otherwise set aside (and clear) as much memory as a text chunk's length
    // claims, up to 2 GB, before finding the file too short.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colourType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);

    // Everything becomes 8-bit B, G, R, A bytes: on a little-endian machine
    // that is a uint32_t 0xAARRGGBB.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is present
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "layout");

    std::uint32_t* out = pixelsFor(static_cast<int>(width), static_cast<int>(height));
    if (out == nullptr) png_error(png, "memory");
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out + static_cast<std::size_t>(y) * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    rows.clear();
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

bool WriteFrom(std::FILE* f, int w, int h, const std::uint32_t* argb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);  // memory holds B, G, R, A bytes
    for (int y = 0; y < h; ++y) {
        // libpng does not modify rows it writes; the cast only satisfies its signature.
        png_write_row(png, reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(argb + static_cast<std::size_t>(y) * w)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel byte order assumes a little-endian machine");

bool ReadPng(const std::string& path, int& w, int& h, const PixelsFor& pixelsFor) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    unsigned char sig[8];
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) return false;
    std::rewind(f.get());
    int rw = 0, rh = 0;
    if (!ReadInto(f.get(), rw, rh, pixelsFor)) return false;
    w = rw;
    h = rh;
    return true;
}

bool ReadPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& argb) {
    std::vector<std::uint32_t> px;
    auto into = [&px](int width, int height) -> std::uint32_t* {
        try {
            px.assign(static_cast<std::size_t>(width) * height, 0);
        } catch (const std::bad_alloc&) {
            return nullptr;  // no exception may cross the decoder's C frames
        }
        return px.data();
    };
    if (!ReadPng(path, w, h, into)) return false;
    argb = std::move(px);
    return true;
}

bool WritePng(const std::string& path, int w, int h, const std::uint32_t* argb) {
    if (w <= 0 || h <= 0 || !argb) return false;
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    bool ok = WriteFrom(f.get(), w, h, argb);
    // A full disk shows up on close; report it rather than leaving a short file.
    std::FILE* raw = f.release();
    if (std::fclose(raw) != 0) ok = false;
    if (!ok) std::remove(path.c_str());
    return ok;
}
