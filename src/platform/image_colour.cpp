/*
 * Packs colour channels into one 32-bit value, alpha in the top byte, then red, green and blue,
 * and reads each channel back.
 */
#include <algorithm>

#include "platform.h"

namespace {
// Out-of-range channels are clamped, so 300 gives 255 and -5 gives 0.
std::uint32_t Part(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }
}  // namespace

Colour ColorRgb(int r, int g, int b) { return ColorRgba(r, g, b, 255); }

Colour ColorRgba(int r, int g, int b, int a) {
    return (Part(a) << 24) | (Part(r) << 16) | (Part(g) << 8) | Part(b);
}

int ColorRed(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
int ColorGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
int ColorBlue(Colour c) { return static_cast<int>(c & 0xFF); }
int ColorAlpha(Colour c) { return static_cast<int>(c >> 24); }
