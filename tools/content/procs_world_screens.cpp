// The title picture and the background of the inventory panel.
//
//   proc title_picture palette=NAME
//   proc status_panel palette=NAME
//
// The title picture is painted on a 256 x 192 grid of big pixels and scaled up
// four times; the waterfall the title screen animates in front of it (screen
// x 320..447 from y 545 down) is painted there too, still, so that nothing
// shows through around the moving frames. The panel is 1024 x 500; the game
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

constexpr int kTW = 256, kTH = 192;  // the title's grid of big pixels
// The waterfall's column, the top of the pool it falls from (screen y 545)
// and the cliff's edge where the fall begins (screen y 605).
constexpr int kFallLeft = 80, kFallRight = 111, kPoolTop = 136, kEdge = 151;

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
    void Stamp(const std::vector<std::string>& rows, int x0, int y0) {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] != '.') Dot(x0 + x, y0 + y, rows[y][x]);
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

// Heights of a ridge line: a sum of a few slow waves, deterministic.
int Ridge(int x, int base, int amp, unsigned seed) {
    double h = 0;
    for (int k = 1; k <= 3; ++k) h += Wave(x * 0.0033 * k * k + (Hash(k, 0, seed) % 100) / 100.0) * amp / k;
    h += static_cast<int>(Hash(x / 3, 1, seed) % 3) - 1;
    return base - static_cast<int>(h);
}

void Sky(Painter& p) {
    // bands from night blue at the top to a warm glow over the hills, dithered
    // where two bands meet
    const struct {
        int from;
        char c;
    } bands[] = {{0, 'a'}, {34, 'b'}, {60, 'c'}, {80, 'd'}, {96, 'e'}};
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < kTW; ++x) {
            char c = bands[0].c;
            for (std::size_t i = 0; i < std::size(bands); ++i) {
                if (y >= bands[i].from) c = bands[i].c;
                if (i + 1 < std::size(bands) && y >= bands[i + 1].from - 4 && y < bands[i + 1].from &&
                    (x + y) % 2 == 0 && (y >= bands[i + 1].from - 2 || x % 4 == 0))
                    c = bands[i + 1].c;
            }
            p.Dot(x, y, c);
        }
    for (int i = 0; i < 60; ++i) {
        const int x = static_cast<int>(Hash(i, 0, 31) % kTW), y = static_cast<int>(Hash(i, 1, 31) % 70);
        if (y > 8 && y < 46 && x > 24 && x < 232) continue;  // keep the title clear
        p.Dot(x, y, i % 5 ? 'w' : 'v');
    }
}

void Mountains(Painter& p) {
    for (int x = 0; x < kTW; ++x) {
        const int far = Ridge(x, 92, 14, 41);
        for (int y = far; y < 140; ++y) p.Dot(x, y, y < far + 3 && (x % 9) < 5 && far < 86 ? 'w' : 'm');
        const int near = Ridge(x + 400, 112, 8, 43);
        for (int y = near; y < 150; ++y) p.Dot(x, y, 'n');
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
    for (int x = 160; x < kTW; ++x) {
        const double d = (x - 199) / 44.0;
        const int top = 96 + static_cast<int>(14 * d * d);
        for (int y = top; y < 140; ++y) p.Dot(x, y, 'n');
    }
    p.Stamp(keep, 180, 82);
}

// Grass of one colour with short blades of another, two pixels each, in
// staggered rows: a texture, not noise.
char GrassAt(int x, int y, char ground, char blade) {
    const int row = y / 4, shift = (row % 2) * 4;
    const int col = (x + shift) % 8;
    if (y % 4 == 2 && col == 0) return blade;
    if (y % 4 == 1 && col == 1) return blade;
    return ground;
}

// The cliff the river falls from, and the fall's still picture.
void CliffAndRiver(Painter& p, const Canvas& rock) {
    // the plateau and its grass: grass in shade with short lit blades in a
    // staggered pattern, lit along its far edge
    int plateauTop[176];
    for (int x = 0; x < 176; ++x) {
        const int top = 116 + static_cast<int>(Hash(x / 4, 2, 51) % 2);
        plateauTop[x] = top;
        for (int y = top; y < kEdge; ++y) p.Dot(x, y, y == top ? 'G' : GrassAt(x, y, 'g', 'G'));
    }
    // the river: it comes out of the distance at the plateau's far edge,
    // a thread there, and widens as it nears the pool above the fall; its
    // light runs in short level streaks
    int lastRight = -1;
    for (int y = 117; y < kEdge; ++y) {
        const double t = std::min(1.0, (y - 117) / double(kPoolTop - 117));
        const double centre = 28 + (95.5 - 28) * (1 - (1 - t) * (1 - t));
        const double half = 1.2 + 14.8 * t * t;
        const int right = static_cast<int>(std::lround(centre + half));
        // where it runs more across than down, each row reaches back to the
        // last one, so the thread stays unbroken
        int left = static_cast<int>(std::lround(centre - half));
        if (lastRight >= 0) left = std::min(left, lastRight);
        lastRight = right;
        for (int x = left; x <= right; ++x) {
            if (y < plateauTop[std::clamp(x, 0, 175)]) continue;
            const bool streak = (y % 3 == 0) && ((x * 3 + y * 5) % 13 < 3);
            p.Dot(x, y, streak ? 'V' : 'W');
        }
    }
    // the rock face below the edge: the overworld's rock, one of its pixels to
    // one big pixel here
    auto cliffRight = [](int y) { return 168 + (y - kEdge) / 3; };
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
            char c = (Hash(x, (y + x * 3) / 4, 54) % 6 == 0) ? 'V' : 'W';
            if (x == kFallLeft || x == kFallRight) c = 'V';
            if (Hash(x, y / 3, 55) % 17 == 0) c = 'F';
            p.Dot(x, y, c);
        }
    for (int x = kFallLeft; x <= kFallRight; ++x) p.Dot(x, kEdge, 'F');
    // spray at the foot of the fall
    for (int y = 180; y < kTH; ++y)
        for (int x = kFallLeft - 10; x <= kFallRight + 10; ++x)
            if (Hash(x, y, 56) % 3 == 0 && (x < kFallLeft || x > kFallRight)) p.Dot(x, y, (x + y) % 2 ? 'F' : 'V');
}

// The meadow on the right with a few trees.
void Meadow(Painter& p) {
    for (int x = 150; x < kTW; ++x) {
        const int top = Ridge(x, 138, 5, 61);
        for (int y = top; y < kTH; ++y) {
            char c = y == top ? 'G' : GrassAt(x, y, 'g', 'G');
            if (x <= 168 + (y - kEdge) / 3) continue;  // stay behind the cliff's edge
            p.Dot(x, y, c);
        }
    }
    static const std::vector<std::string> tree = {
        "...KKKKK...",
        "..KGGGGGK..",
        ".KGG.GGGGK.",
        "KGG.GGGKGGK",
        "KGGGGGKGGGK",
        "KGKGGGGGKGK",
        "KGGKGGGKGGK",
        ".KGGGKGGGK.",
        "..KKGGGKK..",
        "....KBK....",
        "....KBK....",
        "...KKKKK...",
    };
    const int spots[][2] = {{196, 140}, {214, 146}, {236, 138}, {182, 154}, {244, 152}};
    for (const auto& s : spots) p.Stamp(tree, s[0], s[1]);
}

// A word with a dark outline and a drop shadow, filled from `top` to `bottom`
// colour down its height.
void Title(Painter& p, const std::string& word, int x0, int y0, int scale) {
    const int w = TextWidth(word, scale), h = 7 * scale;
    auto on = [&](int x, int y) {
        if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
        const int lx = (x - x0) / scale, ly = (y - y0) / scale;
        return LetterPixel(word[static_cast<std::size_t>(lx / 6)], lx % 6, ly);
    };
    for (int y = y0 - 2; y < y0 + h + 4; ++y)
        for (int x = x0 - 2; x < x0 + w + 4; ++x) {
            if (on(x, y)) continue;
            if (on(x - 2, y - 2)) p.Dot(x, y, 'a');
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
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
    if (ctx.Width() != 1024 || ctx.Height() != 768) ctx.Fail("the title picture is 1024x768");
    const Canvas& rockTile = ctx.Image(ctx.Text("rock"));
    const Canvas rock = ScaleNearest(rockTile, std::max(1, rockTile.width / 2), std::max(1, rockTile.height / 2));
    Painter p(colours, kTW, kTH);
    p.Box(0, 0, kTW - 1, kTH - 1, 'n');
    Sky(p);
    Mountains(p);
    Castle(p);
    Meadow(p);
    CliffAndRiver(p, rock);
    const std::string name = "QUENHOLT";
    Title(p, name, (kTW - TextWidth(name, 4)) / 2, 12, 4);
    // the prompt, in the meadow's corner
    const std::string prompt = "PRESS ENTER";
    const int px = kTW - TextWidth(prompt, 1) - 12, py = kTH - 14;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                Canvas shadow(kTW, kTH);
                DrawText(shadow, px + dx, py + dy, prompt, 1, p.ColourOf('K'));
                for (int y = 0; y < kTH; ++y)
                    for (int x = 0; x < kTW; ++x)
                        if (Alpha(shadow.At(x, y))) p.Dot(x, y, 'K');
            }
    Canvas text(kTW, kTH);
    DrawText(text, px, py, prompt, 1, p.ColourOf('F'));
    Canvas picture = p.Result();
    Blit(picture, text, 0, 0);
    Blit(ctx.out, ScaleNearest(picture, 1024, 768), 0, 0);
}

// ---------------------------------------------------------------- status panel

class Panel {
public:
    Panel(const Colours& colours, Canvas& out) : colours_(colours), out_(out) {}
    void Fill(int x0, int y0, int x1, int y1, char c) { out_.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colours_(c)); }
    // A double-line frame; its lines lie outside the box (x0, y0)-(x1, y1).
    void Frame(int x0, int y0, int x1, int y1) {
        Fill(x0 - 8, y0 - 8, x1 + 8, y0 - 5, 'f');
        Fill(x0 - 8, y1 + 5, x1 + 8, y1 + 8, 'f');
        Fill(x0 - 8, y0 - 8, x0 - 5, y1 + 8, 'f');
        Fill(x1 + 5, y0 - 8, x1 + 8, y1 + 8, 'f');
        Fill(x0 - 3, y0 - 3, x1 + 3, y0 - 2, 'F');
        Fill(x0 - 3, y1 + 2, x1 + 3, y1 + 3, 'F');
        Fill(x0 - 3, y0 - 3, x0 - 2, y1 + 3, 'F');
        Fill(x1 + 2, y0 - 3, x1 + 3, y1 + 3, 'F');
    }
    // A word centred on x, with the panel's black behind it so it can sit on a frame line.
    void Label(int cx, int y, const std::string& text, int scale, char c) {
        const int w = TextWidth(text, scale);
        Fill(cx - w / 2 - scale * 2, y - scale, cx - w / 2 + w + scale * 2 - 1, y + 8 * scale - 1, 'k');
        DrawText(out_, cx - w / 2, y, text, scale, colours_(c));
    }
    void Text(int x, int y, const std::string& text, int scale, char c) { DrawText(out_, x, y, text, scale, colours_(c)); }
    void Icon(const std::vector<std::string>& rows, int x, int y, int scale) {
        Canvas icon = Grid(colours_, rows);
        BlitScaled(out_, icon, x, y, icon.width * scale, icon.height * scale);
    }

private:
    const Colours& colours_;
    Canvas& out_;
};

void StatusPanel(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    if (ctx.Width() != 1024 || ctx.Height() != 500) ctx.Fail("the panel is 1024x500");
    ctx.out.Clear(colours('k'));
    Panel p(colours, ctx.out);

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
    p.Label(252, 264, "RELIC", 3, 'r');
    p.Text(488, 280, "A/D CHOOSE   TAB CLOSE", 2, 'g');

    // the rule between the two parts lies above the status bar, so that it
    // shows only while the panel is open
    p.Fill(0, 296, 1023, 297, 'F');

    // ---- the status bar: the panel's lowest 200 rows; the zone name prints
    // at row 17 (y 320) on the plain band
    // money, keys and bombs: icons before the counts printed at column 14
    static const std::vector<std::string> money = {
        "..KKK..", ".KyyoK.", "KyyoooK", "KyooorK", "KyooorK", "KyooorK", "KyooorK", "KoooorK", ".KoorK.", "..KKK..",
    };
    static const std::vector<std::string> key = {
        "..KKK...", ".KyyyK..", ".KyKyK..", ".KyyyK..", "..KyK...", "..KyyK..", "..KyK...", "..KyyK..",
    };
    static const std::vector<std::string> bomb = {
        "......Ko", ".....Ko.", "..KKKK..", ".KbbbbK.", "KbwbbbbK", "KbbbbbbK", ".KbbbbK.", "..KKKK..",
    };
    auto pad = [](std::vector<std::string> rows) {
        for (auto& r : rows) r.resize(9, '.');
        return rows;
    };
    p.Icon(money, 99, 375, 3);
    p.Icon(pad(key), 96, 418, 3);
    p.Icon(pad(bomb), 96, 458, 3);
    // the selected item (key Q) and the sword (key E)
    p.Frame(502, 398, 550, 452);
    p.Label(526, 378, "Q", 2, 'w');
    p.Frame(606, 398, 639, 452);
    p.Label(622, 378, "E", 2, 'w');
    // the hearts start at (730, 410), 29 pixels apart, two rows of eight
    p.Label(831, 364, "-LIFE-", 3, 'r');
}

}  // namespace

void RegisterScreenProcs() {
    RegisterProc("title_picture", TitlePicture);
    RegisterProc("status_panel", StatusPanel);
}

}  // namespace content::world
