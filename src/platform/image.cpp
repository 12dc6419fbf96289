// Image handles: creating, loading, copying, freeing, and whole-image copies
// (ImagePut and its forms).
#include <algorithm>
#include <cstring>
#include <new>

#include "image_blend.h"
#include "image_preload.h"
#include "image_store.h"
#include "png_io.h"

using images::Image;

namespace {

constexpr long long kMaxPixels = 1LL << 26;  // 256 MB of pixels: far beyond any page

Handle AddPixels(int w, int h, images::PixelBuffer px) {
    Image image;
    image.w = w;
    image.h = h;
    image.px = std::move(px);
    return images::Add(std::move(image));
}

// Copies src into the rectangle (x1, y1)-(x2, y2) of dst, both corners
// inclusive: each destination pixel takes the source pixel nearest to its
// centre; reversed corners mirror; what falls outside dst is cut off.
void PutRect(const Image& srcImage, Image& dst, int x1, int y1, int x2, int y2) {
    if (srcImage.w == 0 || srcImage.h == 0 || dst.w == 0 || dst.h == 0) return;
    // A packed source is read row by row (its equal rows made once).
    static thread_local images::RowScratch scratch;
    scratch.key = ~0u;
    // Putting an image onto itself reads from a snapshot.
    Image snapshot;
    const Image* src = &srcImage;
    if (src == &dst) {
        snapshot.w = srcImage.w;
        snapshot.h = srcImage.h;
        snapshot.px = srcImage.px;
        src = &snapshot;
    }
    const bool mirrorX = x2 < x1, mirrorY = y2 < y1;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const int cx0 = std::max(left, 0), cx1 = std::min(right, dst.w - 1);
    const int cy0 = std::max(top, 0), cy1 = std::min(bottom, dst.h - 1);
    if (cx0 > cx1 || cy0 > cy1) return;
    dst.Mark(cx0, cy0, cx1, cy1);
    const long long dw = static_cast<long long>(right) - left + 1;
    const long long dh = static_cast<long long>(bottom) - top + 1;
    const int sw = src->w, sh = src->h;

    if (!mirrorX && !mirrorY && dw == sw && dh == sh) {
        for (int y = cy0; y <= cy1; ++y)
            images::BlendRow(dst.Row(y) + cx0, images::SourceRow(*src, y - top, scratch) + (cx0 - left),
                             static_cast<std::size_t>(cx1 - cx0 + 1));
        return;
    }

    // Nearest source column for each destination column, once for all rows.
    static thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(cx1 - cx0 + 1));
    for (int x = cx0; x <= cx1; ++x) {
        long long i = x - left;
        int sx = static_cast<int>(((2 * i + 1) * sw) / (2 * dw));
        columns[static_cast<std::size_t>(x - cx0)] = mirrorX ? sw - 1 - sx : sx;
    }
    // Each row is gathered from its source row, then blended like an unscaled one.
    static thread_local std::vector<std::uint32_t> gathered;
    gathered.resize(columns.size());
    int gatheredRow = -1;
    for (int y = cy0; y <= cy1; ++y) {
        long long j = y - top;
        int sy = static_cast<int>(((2 * j + 1) * sh) / (2 * dh));
        if (mirrorY) sy = sh - 1 - sy;
        if (sy != gatheredRow) {
            const std::uint32_t* s = images::SourceRow(*src, sy, scratch);
            for (std::size_t k = 0; k < columns.size(); ++k) gathered[k] = s[columns[k]];
            gatheredRow = sy;
        }
        images::BlendRow(dst.Row(y) + cx0, gathered.data(), gathered.size());
    }
}

}  // namespace

Handle ImageNew(int width, int height, CallSite where) {
    if (width < 1 || height < 1) ErrorRaise(5, where);
    if (static_cast<long long>(width) * height > kMaxPixels) ErrorRaise(257, where);
    try {
        const Handle image = AddPixels(width, height, images::PixelBuffer(static_cast<std::size_t>(width) * height));
        images::Image& im = images::Get(image);
        im.zeroOutsideChanged = im.zeroOutsideWritten = true;
        return image;
    } catch (const std::bad_alloc&) {
        ErrorRaise(257, where);
    }
}

Handle ImageLoad(const std::string& path) {
    std::string osPath = FileSystemPath(path);
    Image image;
    if (!images::TakePreloaded(osPath, image.w, image.h, image.px, image.packed) &&
        !images::DecodePng(osPath, image.w, image.h, image.px))
        return -1;
    return images::AddPicture(std::move(image));
}

Handle ImageCopy(Handle image, int mode, CallSite where) {
    const Image& src = images::Peek(image, where);
    if (mode != 32 || src.console) ErrorRaise(5, where);
    Image copy = src;  // pixels (packed or not), font, cursor and colours
    return src.picture ? images::AddPictureCopy(std::move(copy)) : images::Add(std::move(copy));
}

void ImageFree(Handle image, CallSite where) {
    images::Peek(image, where);
    if (image == ScreenGet()) ErrorRaise(5, where);  // the shown page stays
    images::Remove(image, where);
}

bool ImageSavePng(Handle image, const std::string& path, CallSite where) {
    const Image& im = images::Get(image, where);
    if (im.w == 0) return false;
    return WritePng(FileSystemPath(path), im.w, im.h, im.px.data());
}

int ImageWidth(Handle image, CallSite where) { return images::Peek(image, where).w; }
int ImageHeight(Handle image, CallSite where) { return images::Peek(image, where).h; }

std::uint32_t* ImagePixels(Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    im.MarkAll();  // whatever the caller does with the memory
    return im.px.empty() ? nullptr : im.px.data();
}

void ImageFaultIn(Handle image, CallSite where) { images::Get(image, where).px.FaultIn(); }
void ImageFaultInAhead(Handle image, CallSite where) { images::Get(image, where).px.FaultInAhead(); }

void ImageClear() {
    Image& im = images::DestImage();
    images::FillSolid(im.px.data(), im.px.size(), 0xFF000000u);
    im.MarkAll();
    im.row = im.col = 1;
}

void ImageClearColor(Colour colour, Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    const std::uint32_t rgb = colour & 0xFFFFFFu;
    im.MarkAll();
    images::ClearColourRow(im.px.data(), im.px.size(), rgb);
}

void ImageClearColor(Colour colour) { ImageClearColor(colour, images::Dest()); }

void ImageSetAlpha(int alpha, Handle image, CallSite where) {
    Image& im = images::Get(image, where);
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24;
    im.MarkAll();
    for (std::uint32_t& p : im.px) p = (p & 0xFFFFFFu) | a;
}

void ImagePut(Handle src, Handle dst, double x1, double y1, double x2, double y2, CallSite where) {
    const Image& s = images::Peek(src, where);
    Image& d = images::Get(dst, where);
    int ix1, iy1, ix2, iy2;
    if (!images::ToPixel(x1, ix1) || !images::ToPixel(y1, iy1) || !images::ToPixel(x2, ix2) || !images::ToPixel(y2, iy2))
        return;
    PutRect(s, d, ix1, iy1, ix2, iy2);
}

void ImagePut(Handle src, double x1, double y1, double x2, double y2, CallSite where) {
    ImagePut(src, images::Dest(), x1, y1, x2, y2, where);
}

void ImagePutAt(Handle src, Handle dst, double x, double y, CallSite where) {
    const Image& s = images::Peek(src, where);
    Image& d = images::Get(dst, where);
    int ix, iy;
    if (!images::ToPixel(x, ix) || !images::ToPixel(y, iy) || s.w == 0) return;
    PutRect(s, d, ix, iy, ix + s.w - 1, iy + s.h - 1);
}

void ImagePutAt(Handle src, double x, double y, CallSite where) { ImagePutAt(src, images::Dest(), x, y, where); }

void ImagePutAll(Handle src, Handle dst, CallSite where) {
    const Image& s = images::Peek(src, where);
    Image& d = images::Get(dst, where);
    // Clear pixels leave the destination as it is: a source clear outside its
    // changes (a layer not drawn on since it was cleared) is put there only.
    if (s.zeroOutsideChanged && s.packed.empty() && &s != &d && s.w == d.w && s.h == d.h) {
        d.Mark(s.changed);
        if (s.blank) return;  // reading it would only map pages of zeros
        s.changed.ForEachRect([&](int l, int t, int r, int b) {
            for (int y = t; y <= b; ++y)
                images::BlendRow(d.Row(y) + l, s.Row(y) + l, static_cast<std::size_t>(r - l + 1));
        });
        return;
    }
    PutRect(s, d, 0, 0, d.w - 1, d.h - 1);
}

void ImagePutAll(Handle src, CallSite where) { ImagePutAll(src, images::Dest(), where); }

void ImagePutAllOnBlack(Handle src, Handle dst, CallSite where) {
    const Image& s = images::Peek(src, where);
    Image& d = images::Get(dst, where);
    d.row = d.col = 1;
    if (d.px.empty()) return;
    d.MarkAll();
    if (&s == &d || s.w != d.w || s.h != d.h || !s.packed.empty()) {
        images::FillSolid(d.px.data(), d.px.size(), 0xFF000000u);
        PutRect(s, d, 0, 0, d.w - 1, d.h - 1);
        return;
    }
    images::OverBlackRow(d.px.data(), s.px.data(), d.px.size());
}
