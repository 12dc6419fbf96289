// The screenshot comparer: where the real window puts the page, and which
// differences between a window and a page it lets pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

#include "ShotCompare.h"

namespace {

using shotcompare::Picture;

struct FitCase {
    const char* what;
    int windowW, windowH;
    int left, top, w, h;
};

TEST(ShotCompare, FitsThePageAsTheWindowDoes) {
    const FitCase cases[] = {
        {"the page's own size", 1024, 768, 0, 0, 1024, 768},
        {"wider: bars left and right", 1200, 600, 200, 0, 800, 600},
        {"taller: bars above and below", 800, 700, 0, 50, 800, 600},
        // The window counts rows from the bottom: the odd row goes above.
        {"an odd gap", 1024, 771, 0, 2, 1024, 768},
    };
    for (const FitCase& c : cases) {
        const shotcompare::Placement p = shotcompare::Fit(c.windowW, c.windowH, 1024, 768);
        EXPECT_EQ(c.left, p.left) << c.what;
        EXPECT_EQ(c.top, p.top) << c.what;
        EXPECT_EQ(c.w, p.w) << c.what;
        EXPECT_EQ(c.h, p.h) << c.what;
    }
}

// A page of texels that all differ from their neighbours.
Picture Page() {
    Picture page{16, 12, {}};
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x)
            page.px.push_back(0xFF000000u | static_cast<std::uint32_t>((x * 53 + y * 97) % 256) << 16 |
                              static_cast<std::uint32_t>((x * 31 + y * 7 + 40) % 256) << 8 |
                              static_cast<std::uint32_t>(x * 16 % 256));
    return page;
}

// The page in a window as the real back end shows it: black bars, each pixel
// the texel its centre falls on; `nudge` moves the sample points (in texels),
// as a rasteriser rounding on texel edges the other way would.
Picture Window(const Picture& page, int w, int h, double nudge = 0) {
    const shotcompare::Placement p = shotcompare::Fit(w, h, page.w, page.h);
    Picture window{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xFF000000u)};
    for (int y = p.top; y < p.top + p.h; ++y)
        for (int x = p.left; x < p.left + p.w; ++x) {
            const int u = std::clamp(static_cast<int>(std::floor((x + 0.5 - p.left) * page.w / p.w + nudge)), 0, page.w - 1);
            const int v = std::clamp(static_cast<int>(std::floor((y + 0.5 - p.top) * page.h / p.h + nudge)), 0, page.h - 1);
            window.px[static_cast<std::size_t>(y) * w + x] = page.At(u, v);
        }
    return window;
}

struct CompareCase {
    const char* what;
    std::function<void(Picture& window)> change;
    long pageFailures, barFailures;
    shotcompare::Options options = {};
};

TEST(ShotCompare, CountsWhatTheWindowShowsOtherwise) {
    const Picture page = Page();
    // 30 x 20: the page is scaled to 27 x 20, with a bar column left and two right.
    const auto set = [](int x, int y, std::uint32_t colour) {
        return [=](Picture& w) { w.px[static_cast<std::size_t>(y) * w.w + x] = colour; };
    };
    // The red of a page pixel moved by `by` towards the middle of its range.
    const auto redMoved = [](int by) {
        return [=](Picture& w) {
            std::uint32_t& px = w.px[static_cast<std::size_t>(10) * w.w + 10];
            const int red = static_cast<int>(px >> 16 & 0xFF);
            px = (px & 0xFF00FFFFu) | static_cast<std::uint32_t>(red < 128 ? red + by : red - by) << 16;
        };
    };
    const CompareCase cases[] = {
        {"the page as shown", [](Picture&) {}, 0, 0},
        {"a colour off by the tolerance", redMoved(24), 0, 0},
        {"a colour off by more", redMoved(25), 1, 0},
        {"a page pixel of another colour", set(10, 10, 0xFFFFFFFFu), 1, 0},
        {"a lit bar pixel", set(0, 5, 0xFF404040u), 0, 1},
        {"a lit pixel in a part left out", set(10, 10, 0xFFFFFFFFu), 0, 0, {24, {{5, 6, 1, 1}}}},  // texel 5,6
        // More than half a texel: a nearer shift passes as a rounding.
        {"the page two pixels lower", [](Picture& w) {
             for (int y = w.h - 1; y > 1; --y)
                 for (int x = 0; x < w.w; ++x) w.px[y * w.w + x] = w.px[(y - 2) * w.w + x];
         }, -1, 0},
    };
    for (const CompareCase& c : cases) {
        Picture window = Window(page, 30, 20);
        c.change(window);
        const shotcompare::Outcome o = shotcompare::Compare(window, page, c.options);
        if (c.pageFailures < 0)
            EXPECT_GT(o.pageMismatches, 20) << c.what;
        else
            EXPECT_EQ(c.pageFailures, o.pageMismatches) << c.what;
        EXPECT_EQ(c.barFailures, o.barMismatches) << c.what;
    }
}

TEST(ShotCompare, SamplesRoundedOnTheOtherSideOfATexelEdgeMatch) {
    const Picture page = Page();
    for (double nudge : {-0.45, 0.45}) {
        const shotcompare::Outcome o = shotcompare::Compare(Window(page, 30, 20, nudge), page, {});
        EXPECT_EQ(0, o.pageMismatches) << "sample points moved by " << nudge << " texel";
    }
}

TEST(ShotCompare, StopsCountingPastTheAllowance) {
    const Picture page = Page();
    Picture window = Window(page, 30, 20);
    for (std::uint32_t& px : window.px) px ^= 0x00FFFFFFu;
    const shotcompare::Outcome stopped = shotcompare::Compare(window, page, {}, 2);
    EXPECT_EQ(3, stopped.pageMismatches + stopped.barMismatches);
    EXPECT_EQ(600, shotcompare::Compare(window, page, {}).pageMismatches + shotcompare::Compare(window, page, {}).barMismatches);
}

}  // namespace
