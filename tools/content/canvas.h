// A plain 32-bit image (0xAARRGGBB, rows from the top left) and the few
// drawing operations the content tool and its generators need. Everything is
// integer and deterministic: the same calls give the same pixels on every
// machine.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

using Argb = std::uint32_t;

constexpr Argb kTransparent = 0x00000000u;

constexpr Argb Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Argb>(r & 255) << 16) | (static_cast<Argb>(g & 255) << 8) |
           static_cast<Argb>(b & 255);
}
constexpr Argb Rgba(int r, int g, int b, int a) {
    return (static_cast<Argb>(a & 255) << 24) | (Rgb(r, g, b) & 0x00FFFFFFu);
}
constexpr int Red(Argb c) { return static_cast<int>((c >> 16) & 255); }
constexpr int Green(Argb c) { return static_cast<int>((c >> 8) & 255); }
constexpr int Blue(Argb c) { return static_cast<int>(c & 255); }
constexpr int Alpha(Argb c) { return static_cast<int>(c >> 24); }

// Linear mix of two colours, t in 0..256 (0 gives a, 256 gives b), alpha included.
Argb Mix(Argb a, Argb b, int t);
// The colour scaled towards black (percent < 100) or white (percent > 100), alpha kept.
Argb Shade(Argb c, int percent);

// A stable pseudo-random value 0..65535 for a position and a seed: generators
// use it for texture so that output never depends on a global random state.
unsigned Hash(int x, int y, unsigned seed);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Argb> px;

    Canvas() = default;
    Canvas(int w, int h, Argb fill = kTransparent);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Argb At(int x, int y) const { return Inside(x, y) ? px[static_cast<std::size_t>(y) * width + x] : kTransparent; }
    // Writes the colour as it is (no blending); points outside are ignored.
    void Set(int x, int y, Argb c) {
        if (Inside(x, y)) px[static_cast<std::size_t>(y) * width + x] = c;
    }
    // Alpha-blends the colour over the pixel ("over" compositing).
    void Blend(int x, int y, Argb c);

    void Clear(Argb c);
    // Rectangles are given by their top-left corner and size; clipped.
    void FillRect(int x, int y, int w, int h, Argb c);
    void OutlineRect(int x, int y, int w, int h, Argb c);
    void Line(int x0, int y0, int x1, int y1, Argb c);
    // Filled ellipse inside the box (x, y, w, h).
    void FillEllipse(int x, int y, int w, int h, Argb c);
    // Replaces every pixel of exactly `from` (alpha included) with `to`.
    void Swap(Argb from, Argb to);
    bool Contains(Argb c) const;
};

// Nearest-pixel scaling to w x h; the pixel centres map onto the source.
Canvas ScaleNearest(const Canvas& src, int w, int h);
Canvas MirrorX(const Canvas& src);
Canvas MirrorY(const Canvas& src);
// Turned clockwise by 90, 180 or 270 degrees.
Canvas Rotate(const Canvas& src, int degrees);

// Draws src over dst with its top-left corner at (x, y), alpha-blended, clipped.
void Blit(Canvas& dst, const Canvas& src, int x, int y);
// Draws src scaled (nearest) into the box (x, y, w, h), alpha-blended, clipped.
void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h);
// Repeats src over the box (x, y, w, h), starting at its top-left corner.
void Tile(Canvas& dst, const Canvas& src, int x, int y, int w, int h);

}  // namespace content
