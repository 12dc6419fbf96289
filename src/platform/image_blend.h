// Pixel arithmetic shared by the image, drawing and text code: blending a
// 0xAARRGGBB colour over another and turning coordinates into pixels.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace images {

// Round half to even (the default floating-point rounding mode); false for a
// coordinate that is not a number. Far-off values are clamped to a range that
// integer arithmetic on them cannot overflow.
inline bool ToPixel(double v, int& out) {
    if (std::isnan(v)) return false;
    constexpr double kLimit = 1 << 30;
    if (v > kLimit) v = kLimit;
    if (v < -kLimit) v = -kLimit;
    // Adding 1.5 * 2^52 leaves no bits below the point, so the addition
    // itself rounds (halves to even) without a library call; IEEE arithmetic
    // keeps the compiler from folding the pair away.
    constexpr double kRound = 6755399441055744.0;
    out = static_cast<int>((v + kRound) - kRound);
    return true;
}

// Each channel of s weighted by a, of d by 255 - a, rounded: exact for all
// inputs, two channels per multiply.
inline std::uint32_t Lerp(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t na = 255 - a;
    std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * na + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((s >> 8) & 0xFF00FFu) * a + ((d >> 8) & 0xFF00FFu) * na + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// s drawn over d by s's alpha: 0 keeps d, 255 replaces it, and in between
// each channel is mixed in proportion. Over an opaque pixel that is the plain
// mix and the result stays opaque; over a (partly) transparent one the result
// is what the same mix would show once the image is itself drawn on an opaque
// background, so a half-transparent sprite on an empty layer still shows at
// half strength when the layer is composed.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
    std::uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    std::uint32_t da = d >> 24;
    if (da == 255) return Lerp(s | 0xFF000000u, d, a);
    if (da == 0) return s;
    // General case: out alpha = a + da (1 - a); each colour channel is the
    // alpha-weighted mix divided by it.
    std::uint32_t wd = da * (255 - a);           // d's weight, times 255
    std::uint32_t ws = a * 255;                  // s's weight, times 255
    std::uint32_t total = ws + wd;               // out alpha, times 255
    std::uint32_t outA = (total + 127) / 255;
    std::uint32_t out = outA << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t c = (((s >> shift) & 0xFF) * ws + ((d >> shift) & 0xFF) * wd + total / 2) / total;
        out |= c << shift;
    }
    return out;
}

// Rows of pixels: s over d, n pixels.
void BlendRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n);
// d = s over opaque black, n pixels; d's old pixels are not read.
void OverBlackRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n);
// One colour over n pixels.
void FillRow(std::uint32_t* d, std::size_t n, std::uint32_t colour);
// Sets n pixels to one colour, whatever its alpha.
void FillSolid(std::uint32_t* d, std::size_t n, std::uint32_t colour);
// Makes every one of n pixels whose colour (alpha aside) is rgb (alpha 0)
// fully transparent.
void ClearColourRow(std::uint32_t* d, std::size_t n, std::uint32_t rgb);

}  // namespace images
