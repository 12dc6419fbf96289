// The debug console: on Linux, the stderr of the game's process. Its handle
// is a destination without pixels; only text reaches it.
#include "console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace console {
namespace {

// The terminal's sixteen colours, as a standard VGA palette shows them, with
// their SGR codes.
struct AnsiColour {
    int code;
    int r, g, b;
};
constexpr AnsiColour kPalette[16] = {
    {30, 0, 0, 0},       {31, 170, 0, 0},    {32, 0, 170, 0},    {33, 170, 85, 0},
    {34, 0, 0, 170},     {35, 170, 0, 170},  {36, 0, 170, 170},  {37, 170, 170, 170},
    {90, 85, 85, 85},    {91, 255, 85, 85},  {92, 85, 255, 85},  {93, 255, 255, 85},
    {94, 85, 85, 255},   {95, 255, 85, 255}, {96, 85, 255, 255}, {97, 255, 255, 255},
};

std::string& Title() {
    static std::string title;
    return title;
}

}  // namespace

int NearestAnsi(Colour colour) {
    const int r = ColorRed(colour), g = ColorGreen(colour), b = ColorBlue(colour);
    int best = kPalette[0].code;
    long bestDistance = -1;
    for (const AnsiColour& p : kPalette) {
        long d = long(r - p.r) * (r - p.r) + long(g - p.g) * (g - p.g) + long(b - p.b) * (b - p.b);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = p.code;
        }
    }
    return best;
}

void Print(images::Image& con, std::string_view text, bool endLine) {
    std::string out;
    const bool colour = isatty(STDERR_FILENO) == 1;
    if (colour) out += "\x1b[" + std::to_string(NearestAnsi(con.fg)) + "m";
    out.append(text);
    if (colour) out += "\x1b[0m";
    if (endLine) out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
    const std::size_t lastBreak = text.find_last_of('\n');
    if (endLine) con.col = 1;
    else if (lastBreak != std::string_view::npos) con.col = static_cast<int>(text.size() - lastBreak);
    else con.col += static_cast<int>(text.size());
}

}  // namespace console

Handle ConsoleHandle() { return images::ConsoleImage(); }

void ConsoleTitle(std::string_view title) { console::Title() = title; }

// The terminal is always there; showing the console announces it once by
// its title, so that a log read later says whose lines follow.
void ConsoleShow() {
    static bool shown = false;
    if (shown || console::Title().empty()) return;
    shown = true;
    std::fprintf(stderr, "== %s ==\n", console::Title().c_str());
    std::fflush(stderr);
}
