/*
 * Renders pictures for people to inspect: a contact sheet of every PNG in the game's Images
 * directory, mock game screens built from tiles and sprites, and a sheet of sprites drawn over
 * each floor colour together with a table of how much of each sprite blends in. Each entry point
 * loads pictures through its own Images cache, which hands back a magenta crossed placeholder for
 * a file it cannot read and records that name. A mock screen is built from separate canvases
 * (background, map, sprites, top layer) blitted in a fixed order onto a 1024x768 screen, and the
 * status bar is drawn last. Placement goes through Put, which turns inclusive, rounded corners
 * into a width and height.
 */
#include "views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "canvas.h"
#include "lab.h"
#include "label.h"
#include "png_io.h"
#include "world/Tiles.h"

namespace fs = std::filesystem;

namespace content {

namespace {

// ------------------------------------------------------------ loading

class Images {
public:
    explicit Images(std::string gameDir) : dir_(std::move(gameDir)) {}

    // The image, or a magenta placeholder with a cross when it does not exist.
    const Canvas& Get(const std::string& name) {
        // Each name is read from disk at most once per Images object. A missing image's
        // placeholder is cached too, so its name goes into missing_ only on the first miss.
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        Canvas img;
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        if (ReadPng(dir_ + "/Images/" + name + ".png", w, h, px)) {
            img.width = w;
            img.height = h;
            img.px = std::move(px);
        } else {
            missing_.push_back(name);
            // The 16x16 placeholder is at most 64 on each side, so the contact sheet shows it
            // doubled to 32x32.
            img = Canvas(16, 16, Rgb(255, 0, 255));
            img.Line(0, 0, 15, 15, Rgb(0, 0, 0));
            img.Line(15, 0, 0, 15, Rgb(0, 0, 0));
        }
        // std::map does not move its nodes when more entries are inserted, so the returned
        // reference stays valid across later Get calls on the same object.
        return cache_.emplace(name, std::move(img)).first->second;
    }
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    std::string dir_;
    std::map<std::string, Canvas> cache_;
    std::vector<std::string> missing_;
};

bool Save(const std::string& path, const Canvas& img) {
    // Failure is reported on stderr here; callers only turn the result into an exit status of 0 or
    // 1.
    if (WritePng(path, img.width, img.height, img.px.data())) return true;
    std::fprintf(stderr, "%s: error: cannot write the file\n", path.c_str());
    return false;
}

void Checker(Canvas& dst, int x, int y, int w, int h) {
    // Draws a checkerboard of 8-pixel squares behind a picture so its transparent pixels stay
    // visible. For example, xx=8, yy=0 gives (1+0)%2 = 1, the darker grey.
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            dst.Set(x + xx, y + yy, ((xx / 8 + yy / 8) % 2) ? Rgb(96, 96, 104) : Rgb(120, 120, 128));
}

// ------------------------------------------------------------ contact sheet

struct Cell {
    std::string name;
    // w and h hold the size after the sheet's scaling; the caption still reports the file's own
    // size.
    int w, h;    // the picture as shown
    // cellW and cellH include the padding on both sides and, for cellH, the caption line under the
    // picture.
    int cellW, cellH;
};

}  // namespace

int ContactSheet(const std::string& gameDir, const std::string& outPng) {
    std::vector<std::string> names;
    if (fs::is_directory(gameDir + "/Images"))
        for (const auto& e : fs::directory_iterator(gameDir + "/Images"))
            if (e.path().extension() == ".png") names.push_back(e.path().stem().string());
    // Sorting gives a stable order, because directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::fprintf(stderr, "%s/Images: error: no images to show\n", gameDir.c_str());
        return 1;
    }
    Images images(gameDir);
    Labeler label(gameDir, 11);
    const int kSheetWidth = 1800, kPad = 6, kMaxSide = 320;

    std::vector<Cell> cells;
    for (const std::string& name : names) {
        const Canvas& img = images.Get(name);
        int w = img.width, h = img.height;
        // Scaling rule: a picture of at most 64 on its longer side is doubled (16x16 becomes
        // 32x32). One longer than 320 is shrunk so its longer side is 320 (640x480 gives s=0.5 and
        // 320x240). std::max(1, …) keeps a very thin picture at least one pixel wide or tall.
        if (std::max(w, h) <= 64) {
            w *= 2;
            h *= 2;
        } else if (std::max(w, h) > kMaxSide) {
            double s = static_cast<double>(kMaxSide) / std::max(w, h);
            w = std::max(1, static_cast<int>(w * s));
            h = std::max(1, static_cast<int>(h * s));
        }
        std::string caption = name + " " + std::to_string(img.width) + "x" + std::to_string(img.height);
        // A cell is as wide as the wider of the picture and its caption, plus kPad on each side.
        cells.push_back({name, w, h, std::max(w, label.Width(caption)) + 2 * kPad, h + label.LineHeight() + 2 * kPad});
    }
    // Shelves, left to right.
    std::vector<std::pair<int, int>> pos(cells.size());
    int x = 0, y = 0, rowH = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Shelf packing: a cell that would cross the sheet's right edge starts a new shelf. The x
        // > 0 test means a cell wider than the whole sheet still gets placed alone at the start of
        // a shelf instead of leaving an empty row. Each shelf is as tall as its tallest cell.
        if (x + cells[i].cellW > kSheetWidth && x > 0) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        pos[i] = {x, y};
        x += cells[i].cellW;
        rowH = std::max(rowH, cells[i].cellH);
    }
    // y + rowH covers the last shelf, whose height is never added to y inside the loop.
    Canvas sheet(kSheetWidth, y + rowH, Rgb(40, 40, 48));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const Canvas& img = images.Get(c.name);
        int cx = pos[i].first + kPad, cy = pos[i].second + kPad;
        Checker(sheet, cx, cy, c.w, c.h);
        BlitScaled(sheet, img, cx, cy, c.w, c.h);
        std::string caption = c.name + " " + std::to_string(img.width) + "x" + std::to_string(img.height);
        // The caption starts 2 pixels below the picture, inside the cell's caption line.
        label.Draw(sheet, cx, cy + c.h + 2, caption, Rgb(230, 230, 230));
    }
    return Save(outPng, sheet) ? 0 : 1;
}

// ------------------------------------------------------------ mock screens

namespace {

constexpr int kW = 1024, kH = 768;

// The game's rectangle form of putting an image: scaled into the box whose
// corners are both inclusive, the corners rounded.
void Put(Canvas& dst, const Canvas& src, double x1, double y1, double x2, double y2) {
    // The corners are inclusive, so the size is b - a + 1. Put(…, 0, 0, kW, kH) therefore asks for
    // 1025x769 pixels.
    int ax = static_cast<int>(std::lround(x1)), ay = static_cast<int>(std::lround(y1));
    int bx = static_cast<int>(std::lround(x2)), by = static_cast<int>(std::lround(y2));
    BlitScaled(dst, src, ax, ay, bx - ax + 1, by - ay + 1);
}

void ClearColour(Canvas& img, Argb rgb) {
    // Only the RGB bits are compared and alpha is ignored. Every matching pixel becomes
    // kTransparent, so whatever layer lies beneath shows through.
    for (Argb& p : img.px)
        if ((p & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu)) p = kTransparent;
}

Canvas Swapped(const Canvas& img, Argb from, Argb to) {
    // Works on a copy, so the cached image returned by Images::Get stays unchanged for later
    // callers.
    Canvas c = img;
    c.Swap(from, to);
    return c;
}

// Cell rectangle of the play field, as the zone drawing computes it.
struct Field {
    double left, top, tileW, tileH;
    void Cell(int col, int row, double& x1, double& y1, double& x2, double& y2) const {
        // Worked example with tileW=46, left=0, col=1: hw=22, cx=22, so x1=-1 and x2=45. Col 2
        // gives x1=45 and x2=91. Neighbouring cells therefore share their edge pixel. Each cell is
        // 47 pixels wide after Put's inclusive corners.
        double hw = tileW / 2 - 1, hh = tileH / 2 - 1;
        double cx = left + tileW * (col - 1) + hw, cy = top + tileH * (row - 1) + hh;
        x1 = cx - hw - 1;
        y1 = cy - hh - 1;
        x2 = cx + hw + 1;
        y2 = cy + hh + 1;
    }
};

void PutSprite(Canvas& dst, const Canvas& img, double cx, double cy, int size) {
    // The box spans 2*size+1 pixels around the centre; size 23 gives a 47-pixel square.
    Put(dst, img, cx - size, cy - size, cx + size, cy + size);
}

// The status bar: the lowest 200 rows of the inventory panel.
void StatusBar(Canvas& screen, Images& images, Labeler& label, const std::string& zone) {
    const Canvas& ui = images.Get("Ui");
    // The Ui picture is stretched to 1024x500 and blitted 300 rows up, so only its lowest 200 rows
    // land on screen rows 0 to 199.
    Canvas panel = ScaleNearest(ui, 1024, 500);
    Blit(screen, panel, 0, -300);
    // Both heart colours come from one Heart image by swapping its blue: red for a full heart,
    // pale pink for an empty one.
    Canvas full = Swapped(images.Get("Heart"), Rgb(0, 0, 188), Rgb(248, 56, 0));
    Canvas empty = Swapped(images.Get("Heart"), Rgb(0, 0, 188), Rgb(252, 188, 176));
    // Where the game puts them: centres 29 apart from (730, 110), 25 pixels square.
    for (int i = 0; i < 8; ++i) Put(screen, i < 5 ? full : empty, 718 + i * 29, 98, 742 + i * 29, 122);
    label.Draw(screen, 40, 20, zone, Rgb(255, 255, 255));
}

Canvas MockOverworld(Images& images, Labeler& label) {
    // Tile numbers of the overworld set; 0 is bare ground. A rock wall with a
    // cave, a forest edge and a big tree, a temple, a lake with a dock, graves,
    // statues, the stairs, and the green variants of rock and big tree.
    static const int kMap[13][23] = {
        {34, 34, 34, 34, 34, 34, 0, 0, 8, 8, 8, 8, 8, 0, 0, 0, 34, 34, 34, 34, 34, 34, 34},
        {34, 34, 95, 34, 38, 34, 0, 0, 8, 8, 8, 8, 8, 0, 0, 0, 34, 34, 34, 34, 34, 34, 34},
        {0, 0, 31, 0, 0, 0, 0, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 0, 52, 53, 53, 53, 54, 0},
        {0, 39, 0, 0, 66, 67, 68, 0, 0, 0, 0, 0, 85, 0, 85, 0, 0, 55, 56, 56, 56, 57, 0},
        {0, 0, 0, 0, 69, 31, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55, 56, 56, 21, 57, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 85, 0, 86, 0, 0, 58, 59, 59, 32, 60, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 0, 0, 0, 0, 0, 0, 0, 84, 0, 84, 0, 2},
        {0, 0, 0, 87, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {41, 43, 42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 13},
        {40, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 13, 13},
        {40, 44, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 13},
    };
    // Tile number to image: the files and the colour variants the game makes.
    const Argb brown = Rgb(192, 56, 0), green = Rgb(0, 156, 0), white = Rgb(255, 255, 255);
    // Maps a tile number to a file plus optional colour swap. Ranges follow each other, so each
    // test only needs an upper bound. Examples: t=10 gives BTree((10-9)%5+1) = BTree2 recoloured
    // green; t=15 gives BTree2 white; t=42 gives Rock3 green. Numbers 90 to 94 and any above 95
    // fall through to Dirt.
    auto tile = [&](int t) -> Canvas {
        auto file = [&](const std::string& n) { return images.Get(n); };
        auto n = [](int i) { return std::to_string(i); };
        if (t <= 3) return t == 1 ? file("Tovak") : Swapped(file("Tovak"), brown, t == 2 ? green : white);
        if (t <= 8) return file("BTree" + n(t - 3));
        if (t <= 18) return Swapped(file("BTree" + n((t - 9) % 5 + 1)), brown, t <= 13 ? green : white);
        if (t == 19) return file("Dirt");
        if (t == 20) return Swapped(file("Dirt"), Rgb(255, 192, 192), Rgb(122, 122, 122));
        if (t == 21) return file("Dock");
        if (t <= 30) return file("Dry" + n(t - 21));
        if (t == 31) return file("Hole");
        if (t == 32) return file("Ladder");
        if (t == 33) return Swapped(file("Ladder"), brown, white);
        if (t <= 39) return file("Rock" + n(t - 33));
        if (t <= 51) return Swapped(file("Rock" + n((t - 40) % 6 + 1)), brown, t <= 45 ? green : white);
        if (t <= 64) return file("Shore" + n(t - 51));
        if (t == 65) return file("Stairs");
        if (t <= 71) return file("Temple" + n(t - 65));
        if (t <= 83) return Swapped(file("Temple" + n((t - 72) % 6 + 1)), brown, t <= 77 ? green : white);
        if (t == 84) return file("Tombstone");
        if (t == 85) return file("Tree");
        if (t == 86) return Swapped(file("Tree"), green, brown);
        if (t == 87) return file("Turtle");
        if (t <= 89) return Swapped(file("Turtle"), green, t == 88 ? brown : white);
        if (t == 95) return file("Cave");
        return file("Dirt");
    };
    Canvas screen(kW, kH, Rgb(0, 0, 0));
    // Water layer behind, map layer with its water blue cut out, sprites, status bar.
    Put(screen, images.Get("Water1"), 0, 0, kW, kH);
    // The map is composed on its own canvas, so the ClearColour at 249 cuts holes only in the
    // tiles and not in the water layer.
    Canvas map(kW, kH);
    // Bare ground under the play field, from row 200 down, where cells with value 0 draw nothing.
    Put(map, images.Get("Dirt"), 0, 200, kW, kH);
    Field field{0, 200, 46, 46};
    for (int row = 1; row <= 13; ++row)
        for (int col = 1; col <= 23; ++col) {
            int t = kMap[row - 1][col - 1];
            if (t == 0) continue;
            double x1, y1, x2, y2;
            field.Cell(col, row, x1, y1, x2, y2);
            Put(map, tile(t), x1, y1, x2, y2);
        }
    // Tile pixels in this exact blue are cleared, so the lake and shore show the Water1 layer
    // behind them.
    ClearColour(map, Rgb(0, 26, 255));
    Blit(screen, map, 0, 0);
    Canvas sprites(kW, kH);
    // Centre of a 1-based 46-pixel cell: at(12) = 12*46-23 = 529.
    auto at = [](int cell) { return cell * 46 - 23; };
    PutSprite(sprites, images.Get("KoviS1"), at(12), 200 + at(10), 23);
    PutSprite(sprites, images.Get("PindrelW1"), at(16), 200 + at(4), 23);
    // PindrelS2 goes through two swaps (a red and an orange replaced by blues) and is drawn as a
    // recoloured variant.
    PutSprite(sprites, Swapped(Swapped(images.Get("PindrelS2"), Rgb(248, 56, 0), Rgb(0, 0, 188)), Rgb(255, 160, 68),
                               Rgb(104, 136, 255)),
              at(8), 200 + at(8), 23);
    PutSprite(sprites, images.Get("FenkarE1"), at(5), 200 + at(10), 23);
    PutSprite(sprites, images.Get("HeartDrop"), at(14), 200 + at(11), 10);
    PutSprite(sprites, images.Get("Zirel"), at(15), 200 + at(11), 8);
    Blit(screen, sprites, 0, 0);
    StatusBar(screen, images, label, "MOCK OVERWORLD");
    return screen;
}

// A palette-1 picture in another dungeon palette, by the game's own table.
Canvas Recolour(const Canvas& img, int palette) {
    // Palette 1, and any number outside 2 to 10, leaves the picture unchanged. The table's steps
    // are applied in order, so a later step sees the colours that earlier steps produced.
    if (palette < 2 || palette > 10) return img;
    const ::DungeonPalette& table = DungeonPaletteFor(palette);
    Canvas out = img;
    for (int s = 0; s < table.Count; ++s) out.Swap(table.Steps[s].OldColor, table.Steps[s].NewColor);
    return out;
}

Canvas MockDungeon(Images& images, Labeler& label, int palette) {
    // Values index kTiles; 0 leaves the cell bare.
    static const int kRoom[7][12] = {
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 4, 4, 4, 0, 0, 6, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 7, 0, 0, 14, 14, 13, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
    };
    // Entries 8 to 12 are empty names; kRoom uses none of those indices.
    static const char* kTiles[15] = {"",      "Block1", "Garg1", "Garg2",       "DWater", "DDirt", "DStairs",
                                     "FloorSwitch", "", "", "", "", "", "Hole", "DSand"};
    // The hole and the sand keep palette 1's colours; only the red palette
    // recolours the sand.
    auto get = [&](const std::string& name) {
        const Canvas& c = images.Get(name);
        // The lambda's return type is deduced as a Canvas value, so both branches return a copy.
        if (name == "Hole" || (name == "DSand" && palette != 10)) return c;
        return Recolour(c, palette);
    };
    // floor lies under the sprites and top over them (325 blits top after 324). Door frames and
    // wall tops drawn into top therefore cover sprites that walk beneath them.
    Canvas floor(kW, kH), top(kW, kH);
    Put(floor, Swapped(get("DungMain"), Rgb(0, 0, 0), Rgb(1, 1, 1)), 0, 200, kW, kH);
    Put(top, Swapped(get("DungTop"), Rgb(0, 0, 0), Rgb(1, 1, 1)), 0, 200, kW, kH);
    // North open, east locked, south shut, west bombed through.
    Put(floor, get("OpenN"), 443, 242, 573, 306);
    Put(top, get("OpenNTop"), 443, 242, 573, 306);
    Put(floor, get("LockedE"), 892, 435, 973, 540);
    Put(floor, get("ClosedS"), 443, 668, 573, 732);
    Put(floor, get("HoleW1"), 44, 435, 123, 540);
    Put(top, get("HoleW2"), 44, 435, 123, 540);
    // The field starts at (123, 306) and spans 769x361 pixels, ending at x=892 and y=667. These
    // are the same edges where the east door (x from 892) and south door (y from 668) are placed.
    // A cell is about 64.08 by 51.57 pixels.
    Field field{123, 306, 769.0f / 12, 361.0f / 7};
    for (int row = 1; row <= 7; ++row)
        for (int col = 1; col <= 12; ++col) {
            int t = kRoom[row - 1][col - 1];
            if (t == 0) continue;
            double x1, y1, x2, y2;
            field.Cell(col, row, x1, y1, x2, y2);
            Put(floor, get(kTiles[t]), x1, y1, x2, y2);
        }
    Canvas screen(kW, kH, Rgb(0, 0, 0));
    Blit(screen, floor, 0, 0);
    Canvas sprites(kW, kH);
    PutSprite(sprites, images.Get("KoviN2"), 508, 560, 23);
    PutSprite(sprites, images.Get("Ossifar1"), 300, 420, 23);
    PutSprite(sprites, images.Get("Gel1"), 700, 600, 12);
    PutSprite(sprites, images.Get("Mub1"), 620, 380, 23);
    PutSprite(sprites, images.Get("Key"), 800, 380, 12);
    // The drops as they lie: heart, money, bomb, clock, a burning bomb.
    PutSprite(sprites, images.Get("HeartDrop"), 200, 360, 10);
    // Zirel is given an explicit box, 25 wide and 41 tall, rather than a square from PutSprite.
    Put(sprites, images.Get("Zirel"), 238, 348, 262, 388);
    PutSprite(sprites, images.Get("Bomb"), 200, 640, 23);
    PutSprite(sprites, images.Get("Clock"), 300, 640, 19);
    Put(sprites, images.Get("LaidBomb"), 800, 577, 840, 623);
    Blit(screen, sprites, 0, 0);
    // The top layer goes after the sprites and before the status bar, which StatusBar draws over
    // rows 0 to 199.
    Blit(screen, top, 0, 0);
    StatusBar(screen, images, label, "MOCK DUNGEON, PALETTE " + std::to_string(palette));
    return screen;
}

Canvas MockRoom(Images& images, Labeler& label, const std::string& room) {
    Canvas screen(kW, kH, Rgb(0, 0, 0));
    Put(screen, images.Get(room), 0, 200, kW, kH);
    PutSprite(screen, images.Get("KoviE1"), 220, 600, 23);
    PutSprite(screen, images.Get("OldMan"), 512, 440, 23);
    StatusBar(screen, images, label, "MOCK ROOM " + room);
    return screen;
}

}  // namespace

int MockScreens(const std::string& gameDir, const std::string& outDir) {
    std::error_code ec;
    // The error_code overload reports a failure without throwing. A directory that cannot be made
    // shows up later as failed Saves.
    fs::create_directories(outDir, ec);
    Images images(gameDir);
    Labeler label(gameDir, 20);
    bool ok = Save(outDir + "/mock_overworld.png", MockOverworld(images, label));
    // Save is called before && ok, so every file is attempted even after an earlier one failed.
    ok = Save(outDir + "/mock_dungeon.png", MockDungeon(images, label, 1)) && ok;
    ok = Save(outDir + "/mock_dungeon_green.png", MockDungeon(images, label, 3)) && ok;
    ok = Save(outDir + "/mock_dungeon_red.png", MockDungeon(images, label, 10)) && ok;
    ok = Save(outDir + "/mock_loot.png", MockRoom(images, label, "Loot")) && ok;
    // The play field in every dungeon palette, at half size, four rows of three.
    Canvas sheet(3 * kW / 2, 4 * (kH - 200) / 2, Rgb(40, 40, 48));
    for (int p = 1; p <= 10; ++p) {
        const Canvas room = MockDungeon(images, label, p);
        Canvas field(kW, kH - 200);
        for (int y = 0; y < field.height; ++y)
            for (int x = 0; x < kW; ++x) field.Set(x, y, room.px[static_cast<std::size_t>(y + 200) * kW + x]);
        label.Draw(field, 16, 8, "PALETTE " + std::to_string(p), Rgb(255, 255, 255));
        // Slot position: p=5 gives column (4%3)=1 and row (4/3)=1, so it lands at (512, 284).
        Blit(sheet, ScaleNearest(field, kW / 2, (kH - 200) / 2), ((p - 1) % 3) * kW / 2, ((p - 1) / 3) * (kH - 200) / 2);
    }
    ok = Save(outDir + "/dungeon_palettes.png", sheet) && ok;
    std::vector<std::string> missing = images.Missing();
    std::sort(missing.begin(), missing.end());
    // Sorting first lets std::unique drop repeated names, which are only removed when adjacent.
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (!missing.empty()) {
        std::fprintf(stderr, "mock: %zu images missing, shown as magenta boxes:", missing.size());
        for (const std::string& m : missing) std::fprintf(stderr, " %s", m.c_str());
        std::fprintf(stderr, "\n");
    }
    return ok ? 0 : 1;
}

// ------------------------------------------------------------ sprites on floors

namespace {

// The sources of the pictures of the objects that move over the floors.
constexpr const char* kSpriteSources[] = {"hero.pxl", "enemies.pxl", "bosses.pxl", "characters.pxl",
                                          "items.pxl", "weapons.pxl"};

// The names of the images a source defines ("image NAME WxH" lines).
std::vector<std::string> ImagesOf(const std::string& path) {
    std::vector<std::string> names;
    // A file that cannot be opened yields no names. FloorSheet treats that as an error.
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return names;
    char line[512], name[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "image %255s", name) == 1) names.push_back(name);
    std::fclose(f);
    return names;
}

Lab LabOf(Argb c) { return ToLab(Red(c), Green(c), Blue(c)); }

struct Floor {
    std::string name;
    // Only the first colour fills the cell behind a sprite (469), while HiddenShare compares
    // against all of them.
    std::vector<Argb> colours;  // the floor's main colour: its tiles' thin lines are left out
};

// The grounds of the overworld and the floor of every dungeon palette, as
// the game colours them: the room background's floor, recoloured.
std::vector<Floor> Floors(Images& images) {
    std::vector<Floor> floors = {{"ground", {Rgb(255, 192, 192)}}, {"stone ground", {Rgb(122, 122, 122)}}};
    const Canvas& room = images.Get("DungMain");
    // Only palettes 1 to 9 are sampled here.
    for (int p = 1; p <= 9; ++p) {
        const Canvas floor = Recolour(room, p);
        std::map<Argb, int> count;
        // Counts colours in a window (x 300 to 699, y 200 to 359) of the recoloured DungMain
        // picture. Pixels outside the picture are skipped.
        for (int y = 200; y < 360; ++y)
            for (int x = 300; x < 700; ++x)
                if (y < floor.height && x < floor.width) ++count[floor.At(x, y)];
        std::vector<std::pair<int, Argb>> byCount;
        for (const auto& [c, n] : count) byCount.push_back({n, c});
        // Sorting the pairs in reverse puts the highest count first; equal counts are ordered by
        // the larger Argb. The most common colour is taken as the floor's main colour.
        std::sort(byCount.rbegin(), byCount.rend());
        floors.push_back({"palette " + std::to_string(p), {byCount.front().second}});
    }
    return floors;
}

}  // namespace

// Pixels with alpha below 128 are ignored. For example, 100 opaque pixels of which 25 are near a
// floor colour gives 0.25. A picture with no opaque pixels gives 0 rather than dividing by zero.
double HiddenShare(const Canvas& sprite, const std::vector<Argb>& floor) {
    std::vector<Lab> labs;
    for (Argb c : floor) labs.push_back(LabOf(c));
    std::map<Argb, bool> hidden;
    long opaque = 0, near = 0;
    for (Argb c : sprite.px) {
        if (Alpha(c) < 128) continue;
        ++opaque;
        // Results are memoised per distinct colour, so each colour's Lab conversion and
        // comparisons run once.
        auto it = hidden.find(c);
        if (it == hidden.end()) {
            const Lab lab = LabOf(c);
            bool close = false;
            // A pixel counts as hidden when it is strictly under kGlance from any one of the
            // floor's colours.
            for (const Lab& f : labs) close = close || Difference(lab, f) < kGlance;
            it = hidden.emplace(c, close).first;
        }
        // Adding the bool adds 1 for a hidden colour and 0 otherwise.
        near += it->second;
    }
    return opaque ? double(near) / double(opaque) : 0;
}

int FloorSheet(const std::string& contentDir, const std::string& gameDir, const std::string& outPng) {
    Images images(gameDir);
    Labeler label(gameDir, 11);
    std::vector<std::string> names;
    for (const char* source : kSpriteSources) {
        const std::vector<std::string> more = ImagesOf(contentDir + "/images/" + source);
        // FloorSheet stops with 1 on the first source that yields no names, including one that
        // cannot be opened. Names keep source order, then file order, and duplicates are kept.
        if (more.empty()) {
            std::fprintf(stderr, "%s/images/%s: error: no images\n", contentDir.c_str(), source);
            return 1;
        }
        names.insert(names.end(), more.begin(), more.end());
    }
    const std::vector<Floor> floors = Floors(images);
    // One block a floor: every sprite on it, at its own size, in cells of
    // 72 x 72 (larger ones scaled down to fit).
    constexpr int kCell = 72, kPerRow = 24;
    // Rows are rounded up: 50 names give (50+23)/24 = 3 rows of 24.
    const int rows = (static_cast<int>(names.size()) + kPerRow - 1) / kPerRow;
    // Each floor block has a 20-pixel band for its name above its rows of cells.
    const int blockH = 20 + rows * kCell;
    Canvas sheet(kPerRow * kCell, static_cast<int>(floors.size()) * blockH, Rgb(40, 40, 48));
    std::printf("# the share of each sprite's pixels within a glance's difference (%.0f) of a floor's main colour\n",
                kGlance);
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const Floor& floor = floors[f];
        const int top = static_cast<int>(f) * blockH;
        label.Draw(sheet, 4, top + 4, floor.name, Rgb(230, 230, 230));
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Canvas& img = images.Get(names[i]);
            const int x = static_cast<int>(i % kPerRow) * kCell, y = top + 20 + static_cast<int>(i / kPerRow) * kCell;
            // The floor colour fills the cell inset by 2 pixels (68x68), so the dark sheet shows
            // between cells.
            sheet.FillRect(x + 2, y + 2, kCell - 4, kCell - 4, floor.colours.front());
            int w = img.width, h = img.height;
            // A picture is fitted into 64 pixels: 128x96 gives k=0.5 and 64x48, centred at x+4,
            // y+12. Smaller pictures keep their own size.
            if (std::max(w, h) > kCell - 8) {
                const double k = double(kCell - 8) / std::max(w, h);
                w = std::max(1, int(w * k)), h = std::max(1, int(h * k));
            }
            BlitScaled(sheet, img, x + (kCell - w) / 2, y + (kCell - h) / 2, w, h);
            // One table line per sprite and floor, in the same order the sheet draws them.
            std::printf("%s\t%s\t%.2f\n", names[i].c_str(), floor.name.c_str(), HiddenShare(img, floor.colours));
        }
    }
    return Save(outPng, sheet) ? 0 : 1;
}

}  // namespace content
