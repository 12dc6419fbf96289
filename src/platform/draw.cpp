// Drawing on the destination image: pixels, lines, boxes, circles, flood
// fill; and reading one pixel of the source image. Every drawn pixel is
// blended by the colour's alpha, exactly once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "image_blend.h"
#include "image_store.h"

using images::Image;

namespace {

void Plot(Image& im, int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= im.w || y >= im.h) return;
    im.Mark(x, y, x, y);
    std::uint32_t& p = im.Row(y)[x];
    p = images::Over(p, c);
}

// A horizontal run x0..x1 (inclusive) of row y, clipped.
void Span(Image& im, int x0, int x1, int y, Colour c) {
    if (y < 0 || y >= im.h) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, im.w - 1);
    if (x0 > x1) return;
    im.Mark(x0, y, x1, y);
    images::FillRow(im.Row(y) + x0, static_cast<std::size_t>(x1 - x0 + 1), c);
}

// Bresenham from (x0, y0) to (x1, y1), both ends drawn.
void Line(Image& im, int x0, int y0, int x1, int y1, Colour c) {
    long long dx = std::llabs(static_cast<long long>(x1) - x0), dy = -std::llabs(static_cast<long long>(y1) - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        Plot(im, x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        long long e2 = 2 * err;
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

// Cuts a far-reaching line to the image (with a margin) so that drawing it
// takes time in proportion to what can be seen. Short lines are left exact.
bool ClipLong(const Image& im, int& x0, int& y0, int& x1, int& y1) {
    constexpr long long kShort = 1 << 16;
    if (std::llabs(static_cast<long long>(x1) - x0) <= kShort && std::llabs(static_cast<long long>(y1) - y0) <= kShort)
        return true;
    double t0 = 0, t1 = 1;
    const double fx = x0, fy = y0, ddx = double(x1) - x0, ddy = double(y1) - y0;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {fx + 2, im.w + 1 - fx, fy + 2, im.h + 1 - fy};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    x1 = static_cast<int>(std::lround(fx + t1 * ddx));
    y1 = static_cast<int>(std::lround(fy + t1 * ddy));
    x0 = static_cast<int>(std::lround(fx + t0 * ddx));
    y0 = static_cast<int>(std::lround(fy + t0 * ddy));
    return true;
}

}  // namespace

Colour PixelRead(double x, double y) {
    const Image& im = images::SourceImage();
    int ix, iy;
    if (!images::ToPixel(x, ix) || !images::ToPixel(y, iy)) return 0xFFFFFFFFu;
    if (ix < 0 || iy < 0 || ix >= im.w || iy >= im.h) return 0xFFFFFFFFu;
    return im.Row(iy)[ix];
}

void DrawPixel(double x, double y, Colour colour) {
    Image& im = images::DestImage();
    int ix, iy;
    if (images::ToPixel(x, ix) && images::ToPixel(y, iy)) Plot(im, ix, iy, colour);
}

void DrawLine(double x1, double y1, double x2, double y2, Colour colour, LineMode mode) {
    Image& im = images::DestImage();
    int ax, ay, bx, by;
    if (!images::ToPixel(x1, ax) || !images::ToPixel(y1, ay) || !images::ToPixel(x2, bx) || !images::ToPixel(y2, by))
        return;
    if (mode == LineMode::Line) {
        if (ClipLong(im, ax, ay, bx, by)) Line(im, ax, ay, bx, by, colour);
        return;
    }
    const int left = std::min(ax, bx), right = std::max(ax, bx);
    const int top = std::max(std::min(ay, by), -1), bottom = std::min(std::max(ay, by), im.h);
    if (mode == LineMode::BoxFill) {
        for (int y = top; y <= bottom; ++y) Span(im, left, right, y, colour);
        return;
    }
    // Outline: every pixel once, so a translucent colour does not darken the corners.
    const int rawTop = std::min(ay, by), rawBottom = std::max(ay, by);
    Span(im, left, right, rawTop, colour);
    if (rawBottom != rawTop) Span(im, left, right, rawBottom, colour);
    for (int y = std::max(rawTop + 1, 0); y <= std::min(rawBottom - 1, im.h - 1); ++y) {
        Plot(im, left, y, colour);
        if (right != left) Plot(im, right, y, colour);
    }
}

void DrawCircle(double x, double y, double radius, Colour colour) {
    Image& im = images::DestImage();
    int cx, cy, r;
    if (!images::ToPixel(x, cx) || !images::ToPixel(y, cy) || !images::ToPixel(radius, r)) return;
    if (r < 0) return;
    // A circle that cannot touch the image costs nothing.
    if (static_cast<long long>(cx) + r < 0 || static_cast<long long>(cx) - r >= im.w ||
        static_cast<long long>(cy) + r < 0 || static_cast<long long>(cy) - r >= im.h)
        return;
    if (r > (1 << 20)) return;
    // Midpoint circle; the eight mirrored points repeat where octants meet, so
    // collect them and draw each pixel once.
    static thread_local std::vector<std::pair<int, int>> points;
    points.clear();
    int px = r, py = 0, err = 1 - r;
    while (px >= py) {
        const int ox[8] = {px, py, -py, -px, -px, -py, py, px};
        const int oy[8] = {py, px, px, py, -py, -px, -px, -py};
        for (int k = 0; k < 8; ++k) points.emplace_back(cx + ox[k], cy + oy[k]);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (auto [px2, py2] : points) Plot(im, px2, py2, colour);
}

void FloodFill(double x, double y, Colour fill, Colour border) {
    Image& im = images::DestImage();
    int sx, sy;
    if (!images::ToPixel(x, sx) || !images::ToPixel(y, sy)) return;
    if (sx < 0 || sy < 0 || sx >= im.w || sy >= im.h || im.Row(sy)[sx] == border) return;
    // Scan-line fill of the 4-connected area not of the border colour. A
    // separate mark per pixel keeps a fill colour equal to what is already
    // there (or a translucent one) from being visited twice. The marks are
    // kept between fills, each fill with its own mark value, so a small fill
    // costs its own area and no page-sized allocation or clear.
    static thread_local std::vector<unsigned char> marks;
    static thread_local unsigned char mark = 0;
    const std::size_t pixels = static_cast<std::size_t>(im.w) * im.h;
    if (marks.size() != pixels || ++mark == 0) {
        marks.assign(pixels, 0);
        mark = 1;
    }
    auto open = [&](int px, int py) {
        std::size_t i = static_cast<std::size_t>(py) * im.w + px;
        return marks[i] != mark && im.px[i] != border;
    };
    static thread_local std::vector<std::pair<int, int>> stack;
    stack.assign(1, {sx, sy});
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (!open(px, py)) continue;
        int l = px, r = px;
        while (l > 0 && open(l - 1, py)) --l;
        while (r < im.w - 1 && open(r + 1, py)) ++r;
        im.Mark(l, py, r, py);
        for (int i = l; i <= r; ++i) {
            marks[static_cast<std::size_t>(py) * im.w + i] = mark;
            std::uint32_t& p = im.Row(py)[i];
            p = images::Over(p, fill);
        }
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= im.h) continue;
            for (int i = l; i <= r; ++i)
                if (open(i, ny) && (i == l || !open(i - 1, ny))) stack.emplace_back(i, ny);
        }
    }
}
