/*
 * Pixel operations on a Canvas, a width-by-height ARGB buffer stored row by row. The file provides
 * colour mixing and shading, a position hash, drawing primitives and whole-image transforms.
 * FillRect clips to the canvas and overwrites pixels. Blend composites with source-over, and Blit
 * and Tile draw through it. The transforms return new canvases and leave the source unchanged.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace content {

// t is b's weight in 256ths, clamped to 0..256, and every channel including alpha is rounded. With
// t 128, channels 0 and 255 give (32640 + 128) >> 8 = 128.
Argb Mix(Argb a, Argb b, int t) {
    t = std::clamp(t, 0, 256);
    auto ch = [&](int shift) {
        int x = static_cast<int>((a >> shift) & 255);
        int y = static_cast<int>((b >> shift) & 255);
        return static_cast<Argb>((x * (256 - t) + y * t + 128) >> 8) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// Up to 100 percent scales towards black; above 100 moves towards white. A channel of 100 at 150
// percent gives 100 + 155 * 50 / 100 = 177. Alpha is kept.
Argb Shade(Argb c, int percent) {
    auto ch = [&](int v) {
        int r = percent <= 100 ? v * percent / 100 : v + (255 - v) * (percent - 100) / 100;
        return std::clamp(r, 0, 255);
    };
    return Rgba(ch(Red(c)), ch(Green(c)), ch(Blue(c)), Alpha(c));
}

// Deterministic for the same x, y and seed, so patterns come out the same every build. The result
// is in 0..65535.
unsigned Hash(int x, int y, unsigned seed) {
    unsigned h = seed * 0x9E3779B1u ^ static_cast<unsigned>(x) * 0x85EBCA77u ^ static_cast<unsigned>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h & 0xFFFFu;
}

// Negative sizes become an empty canvas.
Canvas::Canvas(int w, int h, Argb fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), px(static_cast<std::size_t>(width) * height, fill) {}

// Source-over with straight alpha. Half alpha (128) over an opaque pixel gives oa = 128 + 255 *
// 127 / 255 = 255 and channels (128s + 127t) / 255.
void Canvas::Blend(int x, int y, Argb c) {
    if (!Inside(x, y)) return;
    Argb& d = px[static_cast<std::size_t>(y) * width + x];
    int sa = Alpha(c);
    if (sa == 255) {
        d = c;
        return;
    }
    if (sa == 0) return;
    int da = Alpha(d);
    int oa = sa + da * (255 - sa) / 255;
    if (oa == 0) {
        d = kTransparent;
        return;
    }
    auto ch = [&](int s, int t) { return (s * sa + t * da * (255 - sa) / 255) / oa; };
    d = Rgba(ch(Red(c), Red(d)), ch(Green(c), Green(d)), ch(Blue(c), Blue(d)), oa);
}

void Canvas::Clear(Argb c) { std::fill(px.begin(), px.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Argb c) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) px[static_cast<std::size_t>(yy) * width + xx] = c;
}

// Four one-pixel strips, so a width or height of 1 still draws and the corners are written twice.
void Canvas::OutlineRect(int x, int y, int w, int h, Argb c) {
    if (w <= 0 || h <= 0) return;
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Bresenham's line: err tracks both axes' error, and both end points are drawn.
void Canvas::Line(int x0, int y0, int x1, int y1, Argb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Doubled coordinates put pixel centres on integers around the centre, and multiplying by rx² ry²
// keeps the inside test exact. For w = h = 2 every centre is at ±1, and 4 + 4 <= 16 fills all four
// pixels.
void Canvas::FillEllipse(int x, int y, int w, int h, Argb c) {
    if (w <= 0 || h <= 0) return;
    // Pixel centres inside the ellipse, in doubled integer coordinates.
    long long rx = w, ry = h;  // diameters
    for (int yy = 0; yy < h; ++yy) {
        long long py = 2 * yy + 1 - ry;
        for (int xx = 0; xx < w; ++xx) {
            long long pxl = 2 * xx + 1 - rx;
            if (pxl * pxl * ry * ry + py * py * rx * rx <= rx * rx * ry * ry) Set(x + xx, y + yy, c);
        }
    }
}

void Canvas::Swap(Argb from, Argb to) {
    for (Argb& p : px)
        if (p == from) p = to;
}

bool Canvas::Contains(Argb c) const { return std::find(px.begin(), px.end(), c) != px.end(); }

// Samples the source at each output pixel's centre. Shrinking 4 rows to 2 reads rows 1 and 3. The
// same size returns a copy.
Canvas ScaleNearest(const Canvas& src, int w, int h) {
    if (src.width == w && src.height == h) return src;
    Canvas out(w, h);
    if (src.width == 0 || src.height == 0) return out;
    for (int y = 0; y < h; ++y) {
        int sy = static_cast<int>((2LL * y + 1) * src.height / (2LL * h));
        for (int x = 0; x < w; ++x) {
            int sx = static_cast<int>((2LL * x + 1) * src.width / (2LL * w));
            out.px[static_cast<std::size_t>(y) * w + x] = src.px[static_cast<std::size_t>(sy) * src.width + sx];
        }
    }
    return out;
}

Canvas MirrorX(const Canvas& src) {
    Canvas out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.Set(src.width - 1 - x, y, src.At(x, y));
    return out;
}

Canvas MirrorY(const Canvas& src) {
    Canvas out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.Set(x, src.height - 1 - y, src.At(x, y));
    return out;
}

// Normalises first, so -90 becomes 270. At 90, the source's top-left pixel lands at the top-right:
// a clockwise turn.
Canvas Rotate(const Canvas& src, int degrees) {
    degrees = ((degrees % 360) + 360) % 360;
    if (degrees == 0) return src;
    if (degrees == 180) return MirrorY(MirrorX(src));
    Canvas out(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            if (degrees == 90)
                out.Set(src.height - 1 - y, x, src.At(x, y));
            else
                out.Set(y, src.width - 1 - x, src.At(x, y));
        }
    return out;
}

void Blit(Canvas& dst, const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) dst.Blend(x + sx, y + sy, src.At(sx, sy));
}

void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    Blit(dst, ScaleNearest(src, w, h), x, y);
}

// The source repeats from its own origin at (x, y) and is blended, so transparent texels let the
// destination show through.
void Tile(Canvas& dst, const Canvas& src, int x, int y, int w, int h) {
    if (src.width == 0 || src.height == 0) return;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) dst.Blend(x + xx, y + yy, src.At(xx % src.width, yy % src.height));
}

}  // namespace content
