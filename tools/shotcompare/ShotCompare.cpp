/*
 * Decides whether a screenshot of the window shows a page scaled to fit it with black bars around
 * it. Fit works out where the page lies in the window. ForEachPixel walks every window pixel: a
 * pixel outside the page area is a bar pixel and is checked against black, and a pixel inside it
 * is checked against the page texels within half a texel of its sample point. Compare counts the
 * results and can stop early, while MarkMismatches paints the failed pixels red over a dimmed copy
 * of the window. A pixel whose sample falls in an ignored page rectangle is never visited, so it
 * is neither compared nor counted.
 */
#include "ShotCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shotcompare {
namespace {

// Only the blue, green and red bytes are compared (shifts 0, 8 and 16), and alpha is never looked
// at. A channel difference equal to the tolerance still matches.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

bool Ignored(const Options& options, int x, int y) {
    for (const Rect& r : options.ignored)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

// The texel range within half a texel of a sample point, clamped to the page.
void Span(double at, int size, int& first, int& last) {
    // Example: at = 3.5 gives floor(3.0) = 3 and floor(4.0) = 4, so two texels are tried. At = 0.2
    // gives floor(-0.3) = -1, which is clamped to 0.
    first = std::clamp(static_cast<int>(std::floor(at - 0.5)), 0, size - 1);
    last = std::clamp(static_cast<int>(std::floor(at + 0.5)), 0, size - 1);
}

// What one window pixel is: 0 matches, 1 a page pixel
// that matches no texel near it, 2 a bar pixel that is not black.
// `visit` returns false to stop.
template <typename Visit>
void ForEachPixel(const Picture& window, const Picture& page, const Options& options, Visit visit) {
    const Placement p = Fit(window.w, window.h, page.w, page.h);
    // sx and sy are page texels per window pixel. For a 320x240 page fitted at 640x480, sx = 320 /
    // 640 = 0.5.
    const double sx = static_cast<double>(page.w) / p.w, sy = static_cast<double>(page.h) / p.h;
    for (int y = 0; y < window.h; ++y) {
        for (int x = 0; x < window.w; ++x) {
            const std::uint32_t got = window.At(x, y);
            if (x < p.left || x >= p.left + p.w || y < p.top || y >= p.top + p.h) {
                if (!visit(x, y, Near(got, 0, options.tolerance) ? 0 : 2)) return;
                continue;
            }
            // The pixel's centre is mapped into page coordinates. In the example above with p.left
            // = 0, window x = 11 gives u = 11.5 * 0.5 = 5.75.
            const double u = (x + 0.5 - p.left) * sx, v = (y + 0.5 - p.top) * sy;
            // An ignored pixel gets no visit, so it counts neither as compared nor as failed.
            if (Ignored(options, static_cast<int>(u), static_cast<int>(v))) continue;
            int u0, u1, v0, v1;
            Span(u, page.w, u0, u1);
            Span(v, page.h, v0, v1);
            bool match = false;
            // The search ends at the first near texel.
            for (int ty = v0; ty <= v1 && !match; ++ty)
                for (int tx = u0; tx <= u1 && !match; ++tx) match = Near(got, page.At(tx, ty), options.tolerance);
            if (!visit(x, y, match ? 0 : 1)) return;
        }
    }
}

}  // namespace

Placement Fit(int windowW, int windowH, int pageW, int pageH) {
    Placement p;
    // When any size is zero or negative, the default Placement (0, 0, 1, 1) is returned.
    if (windowW <= 0 || windowH <= 0 || pageW <= 0 || pageH <= 0) return p;
    const double scale = std::min(static_cast<double>(windowW) / pageW, static_cast<double>(windowH) / pageH);
    // Example: a 320x240 page in a 1000x600 window gives scale = min(3.125, 2.5) = 2.5, so the
    // page fills 800x600 and left = 100. In an 800x601 window it fills 800x600 and top = 601 - 0 -
    // 600 = 1: the spare row goes above the page and the halved gap below it.
    p.w = std::max(1, static_cast<int>(pageW * scale + 0.5));
    p.h = std::max(1, static_cast<int>(pageH * scale + 0.5));
    p.left = (windowW - p.w) / 2;
    // The window counts its rows from the bottom: the gap below is the halved one.
    p.top = windowH - (windowH - p.h) / 2 - p.h;
    return p;
}

Outcome Compare(const Picture& window, const Picture& page, const Options& options, long stopAfter) {
    Outcome out;
    ForEachPixel(window, page, options, [&](int, int, int what) {
        ++out.compared;
        if (what == 1) ++out.pageMismatches;
        if (what == 2) ++out.barMismatches;
        // Counting stops once the failures pass stopAfter. The pixel that crossed the limit is
        // still counted, and `compared` then falls short of the window's size.
        return stopAfter < 0 || out.pageMismatches + out.barMismatches <= stopAfter;
    });
    return out;
}

Picture MarkMismatches(const Picture& window, const Picture& page, const Options& options) {
    Picture marked = window;
    ForEachPixel(window, page, options, [&](int x, int y, int what) {
        std::uint32_t& px = marked.px[static_cast<std::size_t>(y) * window.w + x];
        // A failed pixel becomes opaque red. Every other visited pixel keeps a quarter of each
        // channel, since the shift by 2 is masked per byte, with full alpha. An ignored pixel is
        // not visited and keeps its original colour.
        px = what > 0 ? 0xFFFF0000u : 0xFF000000u | ((px >> 2) & 0x3F3F3Fu);
        return true;
    });
    return marked;
}

}  // namespace shotcompare
