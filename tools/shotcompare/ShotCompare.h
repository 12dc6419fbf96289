// A screenshot of the real window set against the page the headless back end
// drew: the page is shown scaled to fit the window, its shape kept, with black
// bars around it, by nearest texel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shotcompare {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // 0xAARRGGBB, rows from the top
    std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Where the page lies in the window, in pixels from the window's top left.
struct Placement {
    int left = 0, top = 0, w = 1, h = 1;
};
// The real back end's fit: the largest scale that shows the whole page, the
// size rounded to whole pixels, centred.
Placement Fit(int windowW, int windowH, int pageW, int pageH);

// A part of the page left out of the comparison (something that moves on its
// own clock), in page pixels.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Options {
    int tolerance = 24;          // largest difference of a channel that still matches
    std::vector<Rect> ignored;   // page parts not compared
};

struct Outcome {
    long pageMismatches = 0;  // window pixels over the page that match no texel near their sample point
    long barMismatches = 0;   // window pixels of the bars that are not black
    long compared = 0;        // window pixels looked at
};

// Sets each window pixel against the page texels within half a texel of its
// sample point (the rasteriser may round a sample on a texel's edge either
// way), and each bar pixel against black. Stops counting once more than
// `stopAfter` pixels failed (-1: counts them all).
Outcome Compare(const Picture& window, const Picture& page, const Options& options, long stopAfter = -1);

// The window's pixels that failed, red over a dimmed copy of the window.
Picture MarkMismatches(const Picture& window, const Picture& page, const Options& options);

}  // namespace shotcompare
