// The title picture and the background of the inventory panel.
//
//   proc title_picture palette=NAME
//   proc status_panel palette=NAME
//
// The title picture is painted on a 512 x 384 grid and doubled, so that its
// pixel is the play field's; the waterfall the title screen animates in front
// of it (screen x 320..447 from y 545 down) is painted there too, still, so
// that nothing shows through around the moving frames. The panel is 1024 x 500; the game
// shows its lowest 200 rows as the status bar and slides the whole of it down
// while the player picks an item, and prints the zone name and the counts into
// it with its 20-pixel font (rows 17, 20, 22, 24 of 20-pixel cells).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "procs_world_common.h"

namespace content::world {
namespace {

// ---------------------------------------------------------------- title picture

// The title's grid: half the screen each way, so that one of its cells is
// 2 x 2 pixels on screen, the pixel of the play field's pictures.
constexpr int kTW = 512, kTH = 384;
// The waterfall's column, the top of the pool it falls from (screen y 545)
// and the cliff's edge where the fall begins (screen y 605).
constexpr int kFallLeft = 160, kFallRight = 223, kPoolTop = 272, kEdge = 302;

// A small painter over the title grid that works in palette characters.
class Painter {
public:
    Painter(const Colours& colours, int w, int h) : colours_(colours), canvas_(w, h) {}
    void Dot(int x, int y, char c) { canvas_.Set(x, y, colours_(c)); }
    void Put(int x, int y, Argb c) { canvas_.Set(x, y, c); }
    void Box(int x0, int y0, int x1, int y1, char c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Dot(x, y, c);
    }
    void Column(int x, int y0, int y1, char c) { Box(x, y0, x, y1, c); }
    // Rows of characters, each drawn as a 2 x 2 block of cells; a lit window
    // ('l') only down its left column, a slit.
    void StampDouble(const std::vector<std::string>& rows, int x0, int y0) {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                const char c = rows[y][x];
                if (c == '.') continue;
                Box(x0 + 2 * x, y0 + 2 * y, x0 + 2 * x + 1, y0 + 2 * y + 1, c == 'l' ? 'k' : c);
                if (c == 'l') Column(x0 + 2 * x, y0 + 2 * y, y0 + 2 * y + 1, 'l');
            }
    }
    const Canvas& Result() const { return canvas_; }
    Argb At(int x, int y) const { return canvas_.At(x, y); }
    Argb ColourOf(char c) const { return colours_(c); }

private:
    const Colours& colours_;
    Canvas canvas_;
};

// A smooth wave between -1 and 1 with period 1, from plain arithmetic so that
// every machine draws the same pixels.
double Wave(double phase) {
    const double f = phase - std::floor(phase);
    const double tri = f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
    return tri * (1.5 - 0.5 * tri * tri);
}

// Heights of a ridge line: a sum of a few slow waves and a one-cell
// roughness, deterministic.
int Ridge(int x, int base, int amp, unsigned seed) {
    double h = 0;
    for (int k = 1; k <= 3; ++k) h += Wave(x * 0.00165 * k * k + (Hash(k, 0, seed) % 100) / 100.0) * amp / k;
    h += static_cast<int>(Hash(x / 3, 1, seed) % 3) - 1;
    return base - static_cast<int>(h);
}

void Sky(Painter& p) {
    // bands from night blue at the top to a warm glow over the hills, dithered
    // where two bands meet
    const struct {
        int from;
        char c;
    } bands[] = {{0, 'a'}, {68, 'b'}, {120, 'c'}, {160, 'd'}, {192, 'e'}};
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < kTW; ++x) {
            char c = bands[0].c;
            for (std::size_t i = 0; i < std::size(bands); ++i) {
                if (y >= bands[i].from) c = bands[i].c;
                if (i + 1 < std::size(bands) && y >= bands[i + 1].from - 8 && y < bands[i + 1].from &&
                    (x + y) % 2 == 0 && (y >= bands[i + 1].from - 4 || x % 4 == 0))
                    c = bands[i + 1].c;
            }
            p.Dot(x, y, c);
        }
    // stars, one cell each; every fifth a blue one with a glint
    for (int i = 0; i < 70; ++i) {
        const int x = static_cast<int>(Hash(i, 0, 31) % kTW), y = static_cast<int>(Hash(i, 1, 31) % 140);
        if (y > 16 && y < 92 && x > 48 && x < 464) continue;  // keep the title clear
        if (i % 5) {
            p.Dot(x, y, 'w');
            continue;
        }
        p.Dot(x, y, 'w');
        for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            p.Dot(x + d.first, y + d.second, 'v');
    }
}

void Mountains(Painter& p) {
    for (int x = 0; x < kTW; ++x) {
        const int far = Ridge(x, 184, 28, 41);
        for (int y = far; y < 280; ++y) p.Dot(x, y, y < far + 6 && (x % 18) < 10 && far < 172 ? 'w' : 'm');
        const int near = Ridge(x + 800, 224, 16, 43);
        for (int y = near; y < 300; ++y) p.Dot(x, y, 'n');
    }
}

// Quenholt itself, on the hill to the right.
void Castle(Painter& p) {
    static const std::vector<std::string> keep = {
        "........k.k.k...........k.k.k........",
        "........kkkkk...........kkkkk........",
        "........kkkkk...........kkkkk........",
        "........kklkk.....k.....kklkk........",
        "........kkkkk....kkk....kkkkk........",
        "........kkkkk...kkkkk...kkkkk........",
        "..k.k.k.kkkkk..kkkkkkk..kkkkk.k.k.k..",
        "..kkkkkkkkkkkkkkkklkkkkkkkkkkkkkkkk..",
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
        "..kklkkkkkklkkkkkkkkkkkkklkkkkkklkk..",
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
        "..kkkkkkkkkkkkkkkklkkkkkkkkkkkkkkkk..",
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
        "..kkkkkkkkkkkkkkkkllkkkkkkkkkkkkkkk..",
        ".kkkkkkkkkkkkkkkkkllkkkkkkkkkkkkkkkk.",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    };
    for (int x = 0; x < kTW; ++x) {
        const double d = (x - 398) / 88.0;
        const int top = 192 + static_cast<int>(28 * d * d);
        for (int y = top; y < 280; ++y) p.Dot(x, y, 'n');
    }
    p.StampDouble(keep, 360, 164);
}

// Grass of one colour with short blades of another, one cell each, in
// staggered rows: a texture, not noise.
char GrassAt(int x, int y, char ground, char blade) {
    const int row = y / 4, shift = (row % 2) * 4;
    const int col = (x + shift) % 8;
    if (y % 4 == 2 && col == 0) return blade;
    if (y % 4 == 1 && col == 1) return blade;
    return ground;
}

// A round tree: a crown lit from the upper left, with a few clumps of leaves
// drawn in the shade colour, on a short trunk.
void Tree(Painter& p, int cx, int top) {
    constexpr int r = 9;
    const int cy = top + r + 1;
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
            if (d2 > (r + 1) * (r + 1)) continue;
            char c = 'K';
            if (d2 <= r * r) {
                c = dx + dy > 3 ? 'g' : 'G';
                // clumps: short dark arcs at a few places inside the crown
                for (const auto& at : {std::pair{-3, -2}, std::pair{3, -4}, std::pair{1, 3}, std::pair{-4, 4}}) {
                    const int ex = dx - at.first, ey = dy - at.second, e2 = ex * ex + ey * ey;
                    if (e2 >= 7 && e2 <= 10 && ey >= 0) c = 'g';
                }
            }
            p.Dot(x, y, c);
        }
    p.Box(cx - 2, cy + r, cx + 2, cy + r + 5, 'K');
    p.Box(cx - 1, cy + r, cx + 1, cy + r + 4, 'B');
    p.Dot(cx + 1, cy + r + 1, 'q');
}

// The cliff the river falls from, and the fall's still picture.
void CliffAndRiver(Painter& p, const Canvas& rock) {
    // the plateau and its grass: grass in shade with short lit blades in a
    // staggered pattern, lit along its far edge
    constexpr int kPlateauWidth = 352;
    int plateauTop[kPlateauWidth];
    // Its far end rounds off down into the meadow instead of standing as a wall.
    constexpr int kShoulder = 288;
    for (int x = 0; x < kPlateauWidth; ++x) {
        int top = 232 + static_cast<int>(Hash(x / 6, 2, 51) % 3);
        if (x > kShoulder) {
            const double t = (x - kShoulder) / double(kPlateauWidth - kShoulder);
            top += static_cast<int>(std::lround(46 * t * t));
        }
        plateauTop[x] = top;
        for (int y = top; y < kEdge; ++y) {
            char c = y == top ? 'G' : GrassAt(x, y, 'g', 'G');
            if (x > kShoulder && y > top && y <= top + 2) c = 'g';  // the slope's shaded lip
            p.Dot(x, y, c);
        }
    }
    // the river: it comes out of the distance at the plateau's far edge,
    // a thread there, and widens as it nears the pool above the fall; its
    // light runs in short level streaks
    constexpr int kRiverTop = 234;
    int lastRight = -1;
    for (int y = kRiverTop; y < kEdge; ++y) {
        const double t = std::min(1.0, (y - kRiverTop) / double(kPoolTop - kRiverTop));
        const double centre = 56 + (191 - 56) * (1 - (1 - t) * (1 - t));
        const double half = 1.4 + 30.6 * t * t;
        const int right = static_cast<int>(std::lround(centre + half));
        // where it runs more across than down, each row reaches back to the
        // last one, so the thread stays unbroken
        int left = static_cast<int>(std::lround(centre - half));
        if (lastRight >= 0) left = std::min(left, lastRight);
        lastRight = right;
        for (int x = left; x <= right; ++x) {
            if (y < plateauTop[std::clamp(x, 0, kPlateauWidth - 1)]) continue;
            const bool streak = (y % 4 == 0) && ((x * 3 + y * 5) % 17 < 4);
            p.Dot(x, y, streak ? 'V' : 'W');
        }
    }
    // the rock face below the edge: the overworld's rock, one of its cells to
    // one cell here, the size it has in play
    auto cliffRight = [](int y) { return 336 + (y - kEdge) / 3; };
    for (int y = kEdge; y < kTH; ++y)
        for (int x = 0; x <= cliffRight(y); ++x) {
            const Argb c = rock.At(x % rock.width, (y - kEdge) % rock.height);
            if (Alpha(c)) p.Put(x, y, c);
            else p.Dot(x, y, 'B');
        }
    for (int y = kEdge; y < kTH; ++y) p.Dot(cliffRight(y), y, 'K');
    for (int x = 0; x <= cliffRight(kEdge); ++x) p.Dot(x, kEdge, 'K');
    // the fall, still: streaks in the same colours as its frames
    for (int y = kEdge; y < kTH; ++y)
        for (int x = kFallLeft; x <= kFallRight; ++x) {
            char c = (Hash(x, (y + x * 3) / 6, 54) % 5 == 0) ? 'V' : 'W';
            if (x == kFallLeft || x == kFallRight) c = 'V';
            if (Hash(x, y / 4, 55) % 23 == 0) c = 'F';
            p.Dot(x, y, c);
        }
    p.Box(kFallLeft, kEdge, kFallRight, kEdge + 1, 'F');
    // spray at the foot of the fall: clouds of foam billowing out on both
    // sides, each lit on top and shaded below, the nearer over the farther
    const struct {
        int cx, cy, r;
    } puffs[] = {{kFallLeft - 4, 376, 9},  {kFallLeft - 16, 380, 7}, {kFallLeft + 6, 370, 6},
                 {kFallRight + 4, 375, 9}, {kFallRight + 15, 381, 7}, {kFallRight - 6, 369, 6},
                 {kFallLeft + 20, 380, 8}, {kFallRight - 20, 379, 8}, {(kFallLeft + kFallRight) / 2, 382, 9}};
    for (const auto& f : puffs)
        for (int y = f.cy - f.r; y <= f.cy + f.r; ++y)
            for (int x = f.cx - f.r; x <= f.cx + f.r; ++x) {
                const int dx = x - f.cx, dy = y - f.cy;
                if (dx * dx + dy * dy > f.r * f.r || y >= kTH) continue;
                p.Dot(x, y, dy > f.r / 3 && dx + dy > 0 ? 'V' : 'F');
            }
}

// The meadow on the right with a few trees.
void Meadow(Painter& p) {
    for (int x = 300; x < kTW; ++x) {
        const int top = Ridge(x, 276, 10, 61);
        for (int y = top; y < kTH; ++y) {
            char c = y == top ? 'G' : GrassAt(x, y, 'g', 'G');
            if (x <= 336 + (y - kEdge) / 3) continue;  // stay behind the cliff's edge
            p.Dot(x, y, c);
        }
    }
    const int spots[][2] = {{403, 280}, {439, 292}, {483, 276}, {375, 308}, {499, 304}};
    for (const auto& s : spots) Tree(p, s[0], s[1]);
}

// A word with a dark outline and a drop shadow, filled from `top` to `bottom`
// colour down its height; the outline is two cells wide, the shadow four
// cells down and right.
void Title(Painter& p, const std::string& word, int x0, int y0, int scale) {
    constexpr int kOutline = 2, kShadow = 4;
    const int w = TextWidth(word, scale), h = 7 * scale;
    auto on = [&](int x, int y) {
        if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
        const int lx = (x - x0) / scale, ly = (y - y0) / scale;
        return LetterPixel(word[static_cast<std::size_t>(lx / 6)], lx % 6, ly);
    };
    for (int y = y0 - kOutline; y < y0 + h + kShadow + kOutline; ++y)
        for (int x = x0 - kOutline; x < x0 + w + kShadow + kOutline; ++x) {
            if (on(x, y)) continue;
            if (on(x - kShadow, y - kShadow)) p.Dot(x, y, 'a');
            for (int dy = -kOutline; dy <= kOutline; ++dy)
                for (int dx = -kOutline; dx <= kOutline; ++dx)
                    if (on(x + dx, y + dy)) p.Dot(x, y, 'K');
        }
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (on(x, y)) {
                const int band = (y - y0) * 4 / h;
                p.Dot(x, y, band == 0 ? 'y' : band == 1 ? 'Y' : band == 2 ? 'o' : 'r');
                if ((y - y0) % scale == 0 && band == 0) p.Dot(x, y, 'w');
            }
}

void TitlePicture(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    if (ctx.Width() != 2 * kTW || ctx.Height() != 2 * kTH) ctx.Fail("the title picture is 1024x768");
    const Canvas& rockTile = ctx.Image(ctx.Text("rock"));
    // the rock tile is drawn in 2 x 2 cells: one sample a cell
    const Canvas rock = ScaleNearest(rockTile, std::max(1, rockTile.width / 2), std::max(1, rockTile.height / 2));
    Painter p(colours, kTW, kTH);
    p.Box(0, 0, kTW - 1, kTH - 1, 'n');
    Sky(p);
    Mountains(p);
    Castle(p);
    Meadow(p);
    CliffAndRiver(p, rock);
    const std::string name = "QUENHOLT";
    Title(p, name, (kTW - TextWidth(name, 8)) / 2, 24, 8);
    // the prompt, in the meadow's corner, outlined one cell round
    const std::string prompt = "PRESS ENTER";
    const int px = kTW - TextWidth(prompt, 2) - 24, py = kTH - 28;
    Canvas shadow(kTW, kTH);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) DrawText(shadow, px + dx, py + dy, prompt, 2, p.ColourOf('K'));
    Canvas text(kTW, kTH);
    DrawText(text, px, py, prompt, 2, p.ColourOf('F'));
    Canvas picture = p.Result();
    Blit(picture, shadow, 0, 0);
    Blit(picture, text, 0, 0);
    Blit(ctx.out, ScaleNearest(picture, 2 * kTW, 2 * kTH), 0, 0);
}

// ---------------------------------------------------------------- status panel

// The panel is painted on a grid of half its size and doubled, as the title
// is. Its painter takes screen pixels, the places the game draws into, and
// covers the cells those pixels fall in.
class Panel {
public:
    Panel(const Colours& colours, int w, int h) : colours_(colours), cells_(w / 2, h / 2) {}
    // Pixels x0..x1, y0..y1: the cells from the one holding (x0, y0) up to the
    // one before (x1 + 1, y1 + 1), at least one each way, so a 4-pixel line
    // stays 4 pixels wide wherever it starts.
    void Fill(int x0, int y0, int x1, int y1, char c) {
        const int cx = x0 / 2, cy = y0 / 2;
        FillCells(cx, cy, std::max(cx, (x1 + 1) / 2 - 1), std::max(cy, (y1 + 1) / 2 - 1), c);
    }
    // A frame round the box (x0, y0)-(x1, y1): an outer line two cells wide, a
    // cell of black, and an inner line one cell wide next to the box.
    void Frame(int x0, int y0, int x1, int y1) {
        const int l = x0 / 2, t = y0 / 2, r = x1 / 2, b = y1 / 2;
        FillCells(l - 4, t - 4, r + 4, t - 3, 'f');
        FillCells(l - 4, b + 3, r + 4, b + 4, 'f');
        FillCells(l - 4, t - 4, l - 3, b + 4, 'f');
        FillCells(r + 3, t - 4, r + 4, b + 4, 'f');
        FillCells(l - 1, t - 1, r + 1, t - 1, 'F');
        FillCells(l - 1, b + 1, r + 1, b + 1, 'F');
        FillCells(l - 1, t - 1, l - 1, b + 1, 'F');
        FillCells(r + 1, t - 1, r + 1, b + 1, 'F');
    }
    // A word centred on x, with the panel's black behind it so it can sit on a
    // frame line. The letter face's pixel is `scale` pixels, an even number.
    void Label(int cx, int y, const std::string& text, int scale, char c) {
        const int w = TextWidth(text, scale);
        Fill(cx - w / 2 - scale * 2, y - scale, cx - w / 2 + w + scale * 2 - 1, y + 8 * scale - 1, 'k');
        Text(cx - w / 2, y, text, scale, c);
    }
    void Text(int x, int y, const std::string& text, int scale, char c) {
        DrawText(cells_, x / 2, y / 2, text, scale / 2, colours_(c));
    }
    // One cell a character.
    void Icon(const std::vector<std::string>& rows, int x, int y) { Blit(cells_, Grid(colours_, rows), x / 2, y / 2); }
    Canvas Result() const { return ScaleNearest(cells_, cells_.width * 2, cells_.height * 2); }

private:
    void FillCells(int x0, int y0, int x1, int y1, char c) { cells_.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colours_(c)); }

    const Colours& colours_;
    Canvas cells_;
};

void StatusPanel(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    if (ctx.Width() != 1024 || ctx.Height() != 500) ctx.Fail("the panel is 1024x500");
    Panel p(colours, ctx.Width(), ctx.Height());
    p.Fill(0, 0, ctx.Width() - 1, ctx.Height() - 1, 'k');

    // ---- the upper part, seen while an item is being chosen
    p.Text(488, 22, "INVENTORY", 4, 'r');
    p.Frame(492, 72, 873, 262);
    p.Fill(492, 136, 873, 139, 'F');  // owned things above, the eight items to choose below
    // the relic's six places: two above, four below
    const int slots[][4] = {{187, 145, 250, 195}, {250, 145, 315, 195}, {124, 195, 187, 246},
                            {187, 195, 250, 246}, {250, 195, 315, 246}, {315, 195, 380, 246}};
    p.Fill(179, 137, 323, 140, 'f');
    p.Fill(116, 187, 182, 190, 'f');
    p.Fill(320, 187, 388, 190, 'f');
    p.Fill(116, 251, 388, 254, 'f');
    p.Fill(179, 137, 182, 190, 'f');
    p.Fill(320, 137, 323, 190, 'f');
    p.Fill(116, 187, 119, 254, 'f');
    p.Fill(385, 187, 388, 254, 'f');
    for (const auto& s : slots) {
        p.Fill(s[0] + 3, s[1] + 3, s[2] - 3, s[1] + 4, 'F');
        p.Fill(s[0] + 3, s[3] - 4, s[2] - 3, s[3] - 3, 'F');
        p.Fill(s[0] + 3, s[1] + 3, s[0] + 4, s[3] - 3, 'F');
        p.Fill(s[2] - 4, s[1] + 3, s[2] - 3, s[3] - 3, 'F');
    }
    p.Label(252, 264, "RELIC", 4, 'r');
    p.Text(488, 280, "A/D CHOOSE   TAB CLOSE", 2, 'g');

    // the rule between the two parts lies above the status bar, so that it
    // shows only while the panel is open
    p.Fill(0, 296, 1023, 297, 'F');

    // ---- the status bar: the panel's lowest 200 rows; the zone name prints
    // at row 17 (y 320) on the plain band
    // money, keys and bombs: icons before the counts printed at column 14
    static const std::vector<std::string> money = {  // the pear-cut gem
        "....KK....", "...KyoK...", "...KyoK...", "..KyoooK..", "..KyoooK..", ".KyoooorK.", ".KyoooorK.",
        "KyoooooorK", "KyoooooorK", "KyoooooorK", "KooooooorK", ".KooooorK.", "..KKKKKK..",
    };
    static const std::vector<std::string> key = {
        "...KKKKK....", "..KyyyyyK...", "..KyKKKyK...", "..KyK.KyK...", "..KyKKKyK...", "..KyyyyyK...",
        "...KKyKK....", "....KyKK....", "....KyyyK...", "....KyKK....", "....KyyyK...", "....KKKK....",
    };
    static const std::vector<std::string> bomb = {
        ".........Ko.", "........Ko..", ".......K....", "....KKKK....", "..KKbbbbKK..", ".KbbbbbbbbK.",
        ".KbwwbbbbbK.", "KbwbbbbbbbbK", "KbbbbbbbbbbK", ".KbbbbbbbbK.", "..KKbbbbKK..", "....KKKK....",
    };
    p.Icon(money, 98, 375);
    p.Icon(key, 96, 418);
    p.Icon(bomb, 96, 458);
    // the selected item (key Q) and the sword (key E)
    p.Frame(502, 398, 550, 452);
    p.Label(526, 378, "Q", 2, 'w');
    p.Frame(606, 398, 639, 452);
    p.Label(622, 378, "E", 2, 'w');
    // the hearts start at (730, 410), 29 pixels apart, two rows of eight
    p.Label(831, 364, "-LIFE-", 4, 'r');
    Blit(ctx.out, p.Result(), 0, 0);
}

}  // namespace

void RegisterScreenProcs() {
    RegisterProc("title_picture", TitlePicture);
    RegisterProc("status_panel", StatusPanel);
}

}  // namespace content::world
