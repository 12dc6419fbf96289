// Colours as the eye compares them: CIE L*a*b* (D65) of an sRGB colour, and
// the plain distance between two (CIE76). The content tool's floor sheet and
// the contrast test measure with it.
#pragma once

#include <cmath>
#include <cstdint>

namespace content {

struct Lab {
    double l, a, b;
};

inline Lab ToLab(int red, int green, int blue) {
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double r = lin(red), g = lin(green), b = lin(blue);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Difference(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Two colours closer than this are taken for one at a glance over a playing field.
constexpr double kGlance = 25.0;

}  // namespace content
