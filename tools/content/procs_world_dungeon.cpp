// Dungeon rooms: the floor and top backgrounds, the door images that cover the
// wall where a door is, and the two rooms that are one whole picture.
//
//   proc dungeon_room layer=floor|top palette=NAME
//   proc dungeon_door kind=open|top|locked|closed|hole|holetop side=N|E|S|W palette=NAME
//   proc cave_room layout=loot|tunnel palette=NAME
//
// Both kinds of room are drawn over screen rows 200 to 768, so a background
// pixel (x, y) lands on the screen at about (x, y + 200). The walls must sit
// where the game's collision image puts them. Every picture here is drawn in
// cells of 2 x 2 pixels, the pixel size of the tiles.
//
// Palette characters of the dungeon pictures: 1 to 6 the six base colours the
// game recolours for the other dungeon palettes (1 stone, 2 its light edge,
// 3 its shadow, 4 and 5 water, 6 the orange of locks and sand), K the outline.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "procs_world_common.h"

namespace content::world {
namespace {

// ---------------------------------------------------------------- the room

// Everything here is drawn in cells of 2 x 2 pixels, the tiles' pixel size:
// cell (cx, cy) covers background pixels 2cx..2cx+1 x 2cy..2cy+1, and a room
// is 512 x 284 cells, doubled.
constexpr int kCell = 2;
constexpr int kCellsX = 1024 / kCell, kCellsY = 568 / kCell;

// The game puts the picture over 1025 x 569 screen pixels, from screen (0, 200),
// so it is made that size and shown 1:1, its cells on the screen's: background
// pixel x is screen x, background y is screen y - 200; the last column and row
// lie off the screen.
constexpr int kBackW = 1025, kBackH = 569;
int BackX(int screenX) { return screenX; }
int BackY(int screenY) { return screenY - 200; }

// The floor and the outer edge of the slanted wall, in cells: the floor is
// background 122..891 x 106..467, where the game draws the tiles (the play
// field, screen 123..892 x 306..667, from one pixel before); the wall runs
// out to 44..973 x 42..531, where the door images end.
constexpr int kFloorLeft = 61, kFloorRight = 445, kFloorTop = 53, kFloorBottom = 233;
constexpr int kFaceLeft = 22, kFaceRight = 486, kFaceTop = 21, kFaceBottom = 265;
constexpr int kCols = 12, kRows = 7;

enum class Part { kFloor, kNorth, kEast, kSouth, kWest, kTop };

// Which part of the room a cell shows. Inside the wall ring the side whose
// share of the wall's depth is largest wins, which gives the diagonal seams
// from the room's corners to the wall's outer corners.
Part PartAt(int cx, int cy) {
    if (cx >= kFloorLeft && cx <= kFloorRight && cy >= kFloorTop && cy <= kFloorBottom) return Part::kFloor;
    if (cx < kFaceLeft || cx > kFaceRight || cy < kFaceTop || cy > kFaceBottom) return Part::kTop;
    const std::array<std::pair<double, Part>, 4> depth = {{
        {(kFloorTop - cy) / double(kFloorTop - kFaceTop), Part::kNorth},
        {(cx - kFloorRight) / double(kFaceRight - kFloorRight), Part::kEast},
        {(cy - kFloorBottom) / double(kFaceBottom - kFloorBottom), Part::kSouth},
        {(kFloorLeft - cx) / double(kFloorLeft - kFaceLeft), Part::kWest},
    }};
    return std::max_element(depth.begin(), depth.end())->second;
}

bool IsFace(Part p) { return p != Part::kFloor && p != Part::kTop; }

// Position on a wall side, in cells: u runs along the wall, v from its outer
// edge in towards the floor.
void FaceCoords(Part p, int cx, int cy, int& u, int& v) {
    switch (p) {
    case Part::kNorth: u = cx, v = cy - kFaceTop; break;
    case Part::kSouth: u = cx, v = kFaceBottom - cy; break;
    case Part::kWest: u = cy, v = cx - kFaceLeft; break;
    default: u = cy, v = kFaceRight - cx; break;
    }
}

// Courses of long bricks on the slanted wall, a glint at the start of each.
char BrickAt(int u, int v) {
    const int course = v / 5, row = v % 5;
    const int col = (u + (course % 2 ? 7 : 0)) % 14;
    if (row == 4 || col == 13) return '3';
    if (row == 0 && col < 3) return '2';
    return '1';
}

// Square slabs on the top of the wall, seen from above.
char SlabAt(int cx, int cy) {
    const int row = cy / 9;
    const int col = (cx + (row % 2 ? 6 : 0)) % 12;
    const int r = cy % 9;
    if (r == 8 || col == 11) return '3';
    if (r == 0 && col < 3) return '2';
    if (col == 10 || r == 7) return Hash(cx / 12, row, 3) % 3 ? '1' : '3';
    return '1';
}

// The floor of one tile cell, in cells: four flagstones, their joints on the
// top and left, a glint in each corner. A tile cell is 32 or 33 cells wide and
// 25 to 27 high; the last row and column stretch.
const std::vector<std::string>& FloorCell() {
    static const std::vector<std::string> rows = {
        "33333333333333333333333333333333",
        "32211111111111113221111111111111",
        "32111111111111113211111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "33333333333333333333333333333333",
        "32211111111111113221111111111111",
        "32111111111111113211111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
        "31111111111111113111111111111111",
    };
    return rows;
}

// The first cell of tile column i (row j) as the game places its tiles: from
// the cell holding the screen pixel where the room's cell begins, FieldLeft +
// i * 769 / 12 (FieldTop + j * 361 / 7 for the rows).
int CellHolding(double pixel) { return static_cast<int>(std::floor(pixel / kCell)); }
int TileCellX(int i) { return CellHolding(BackX(123) + i * 769.0 / kCols); }
int TileCellY(int j) { return CellHolding(BackY(306) + j * 361.0 / kRows); }

char FloorAt(int cx, int cy) {
    int i = kCols - 1, j = kRows - 1;
    while (i > 0 && cx < TileCellX(i)) --i;
    while (j > 0 && cy < TileCellY(j)) --j;
    const std::vector<std::string>& rows = FloorCell();
    const int ly = std::min(cy - TileCellY(j), static_cast<int>(rows.size()) - 1);
    const int lx = std::min(cx - TileCellX(i), static_cast<int>(rows[0].size()) - 1);
    return rows[ly][lx];
}

// The wall's or the floor's character of a cell.
char RoomCell(int cx, int cy) {
    const Part p = PartAt(cx, cy);
    if (p == Part::kFloor) return FloorAt(cx, cy);
    if (p == Part::kTop) {
        // the lit lip where the top meets the slanted wall, a dark line behind
        // it, the dark outer edge
        for (int d = 1; d <= 2; ++d)
            for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
                if (IsFace(PartAt(cx + dx, cy + dy))) return d == 1 ? '2' : 'K';
        if (cx == 0 || cy == 0 || cx == kCellsX - 1 || cy == kCellsY - 1) return 'K';
        return SlabAt(cx, cy);
    }
    // the seam between two sides, one cell wide on the side named first; the
    // shadow along the floor
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const Part q = PartAt(cx + dx, cy + dy);
        if (IsFace(q) && q > p) return 'K';
    }
    for (int d = 1; d <= 2; ++d)
        for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
            if (PartAt(cx + dx, cy + dy) == Part::kFloor) return d == 1 ? 'K' : '3';
    int u = 0, v = 0;
    FaceCoords(p, cx, cy, u, v);
    return BrickAt(u, v);
}

// The whole floor background, cell by cell.
class Room {
public:
    explicit Room(const Colours& colours) : colours_(colours), cells_(std::size_t(kCellsX) * kCellsY) {
        for (int cy = 0; cy < kCellsY; ++cy)
            for (int cx = 0; cx < kCellsX; ++cx) cells_[std::size_t(cy) * kCellsX + cx] = RoomCell(cx, cy);
    }

    // The colour of background pixel (x, y).
    Argb At(int x, int y) const {
        const int cx = std::clamp(x / kCell, 0, kCellsX - 1), cy = std::clamp(y / kCell, 0, kCellsY - 1);
        return colours_(cells_[std::size_t(cy) * kCellsX + cx]);
    }

private:
    const Colours& colours_;
    std::vector<char> cells_;
};

void DungeonRoom(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    const std::string layer = ctx.Text("layer");
    if (ctx.Width() != kBackW || ctx.Height() != kBackH) ctx.Fail("a dungeon room background is 1025x569");
    if (layer != "floor" && layer != "top") ctx.Fail("layer= must be floor or top");
    const Room room(colours);
    // Only the top of the wall lies in front of the objects: the hero going
    // through a door passes beneath it.
    const bool top = layer == "top";
    for (int y = 0; y < kBackH; ++y)
        for (int x = 0; x < kBackW; ++x) {
            const int bx = std::min(x, 2 * kCellsX - 1), by = std::min(y, 2 * kCellsY - 1);  // off the screen
            if (!top || PartAt(bx / kCell, by / kCell) == Part::kTop) ctx.out.Set(x, y, room.At(bx, by));
        }
}

// ---------------------------------------------------------------- the doors

// Where each side's door image lies, the gap of its doorway and the depth of
// its wall. The image is put 1:1 at its screen rectangle, so it shows the wall
// from the background pixel that the screen shows at its top-left corner.
struct Side {
    char name;
    int screenX, screenY, w, h;  // the image's rectangle on the screen
    int gap0, gap1;              // the doorway along the wall, in cells: it covers the collision image's gap
    int depth;                   // cells from the wall's outer edge to the floor
    int plank;                   // width of a locked door's planks, in cells (divides the gap)
    int x0() const { return BackX(screenX); }
    int y0() const { return BackY(screenY); }
};
constexpr std::array<Side, 4> kSides = {{
    {'N', 443, 242, 131, 65, 236, 271, kFloorTop - kFaceTop, 5},  // gap x 473..543 on screen
    {'E', 892, 435, 82, 106, 130, 158, kFaceRight - kFloorRight, 4},  // gap y 460..516
    {'S', 443, 668, 131, 65, 236, 271, kFaceBottom - kFloorBottom, 5},
    {'W', 44, 435, 80, 106, 130, 158, kFloorLeft - kFaceLeft, 4},
}};

// Cell (u, v) of a side's wall, u along the wall and v from its outer edge
// towards the floor, as a cell of the background.
void CellOf(const Side& s, int u, int v, int& cx, int& cy) {
    switch (s.name) {
    case 'N': cx = u, cy = kFaceTop + v; break;
    case 'S': cx = u, cy = kFaceBottom - v; break;
    case 'W': cx = kFaceLeft + v, cy = u; break;
    default: cx = kFaceRight - v, cy = u; break;
    }
}
void WallCoords(const Side& s, int cx, int cy, int& u, int& v) {
    switch (s.name) {
    case 'N': u = cx, v = cy - kFaceTop; break;
    case 'S': u = cx, v = kFaceBottom - cy; break;
    case 'W': u = cy, v = cx - kFaceLeft; break;
    default: u = cy, v = kFaceRight - cx; break;
    }
}

constexpr int kJamb = 5;    // width of the stone posts either side of the gap, in cells
constexpr int kLintel = 5;  // depth of the stone beam over the doorway

// The stone posts and beam of a doorway, or 0 outside them.
char FrameAt(const Side& s, int u, int v) {
    const int left = s.gap0 - kJamb, right = s.gap1 + kJamb;
    if (u < left || u > right || v < 0 || v >= s.depth) return 0;
    const bool beam = v < kLintel;
    const bool post = u < s.gap0 || u > s.gap1;
    if (!beam && !post) return 0;
    if (u == left || u == right || (beam && v == kLintel - 1) || v == 0) return 'K';
    if (beam) {
        // the keystone, over the middle of the gap
        const int k0 = (s.gap0 + s.gap1) / 2 - 2, k1 = (s.gap0 + s.gap1 + 1) / 2 + 2;
        if (u == k0 - 1 || u == k1 + 1) return 'K';
        if (v == 1) return '2';
        return u >= k0 && u <= k1 ? '2' : '1';
    }
    // posts: lit on the room side of the beam, shaded towards the gap
    if (u == s.gap0 - 1 || u == s.gap1 + 1) return '3';
    if (u == left + 1) return '2';
    if ((v - kLintel) % 7 == 6) return '3';
    return '1';
}

bool InGap(const Side& s, int u, int v) { return u >= s.gap0 && u <= s.gap1 && v >= kLintel && v < s.depth; }

// The dark way through the wall between the posts, a worn threshold at its mouth.
char PassageAt(const Side& s, int u, int v) {
    if (!InGap(s, u, v)) return 0;
    const int fromSide = std::min(u - s.gap0, s.gap1 - u);
    return v >= s.depth - 2 && fromSide >= 2 ? '3' : 'K';
}

char LockedLeafAt(const Side& s, int u, int v) {
    if (!InGap(s, u, v)) return 0;
    const int lu = u - s.gap0;
    if (v == kLintel || u == s.gap0 || u == s.gap1) return 'K';
    if (v == kLintel + 4 || v == s.depth - 4) return lu % s.plank == s.plank / 2 ? '1' : 'K';  // iron bands, rivets
    if (lu % s.plank == 0) return 'K';
    if (lu % s.plank == 1) return '1';
    return '3';
}

char ShutterAt(const Side& s, int u, int v) {
    if (!InGap(s, u, v)) return 0;
    if (v == kLintel + 3) return '2';  // cross bars
    if (v == s.depth - 5) return '1';
    switch ((u - s.gap0) % 4) {
    case 0: return 'K';
    case 1: return '2';
    case 2: return '1';
    default: return '3';
    }
}

// The ragged opening a bomb leaves: its upper edge, counted from the wall's top.
int HoleTop(const Side& s, int u) { return 3 + static_cast<int>(Hash(u / 2, 0, 11) % 3) + (s.name == 'S' ? 1 : 0); }
bool InHole(const Side& s, int u, int v) {
    const int wobble = static_cast<int>(Hash(v / 2, 1, 12) % 2);
    return u >= s.gap0 - 1 + wobble && u <= s.gap1 + 1 - wobble && v >= HoleTop(s, u) && v < s.depth;
}

// What one cell of a door image shows: a palette character, the wall behind
// the door (the background's own cell), or nothing (transparent).
constexpr char kWall = 'w';
constexpr char kNothing = 0;

char DoorCell(const std::string& kind, const Side& s, int u, int v) {
    const char frame = FrameAt(s, u, v);
    if (kind == "top") return frame;
    if (kind == "open") return frame ? frame : PassageAt(s, u, v) ? PassageAt(s, u, v) : kWall;
    if (kind == "locked") return frame ? frame : LockedLeafAt(s, u, v) ? LockedLeafAt(s, u, v) : kWall;
    if (kind == "closed") return frame ? frame : ShutterAt(s, u, v) ? ShutterAt(s, u, v) : kWall;
    if (kind == "hole") {
        if (InHole(s, u, v)) return 'K';
        if (InHole(s, u + 1, v) || InHole(s, u - 1, v) || InHole(s, u, v + 1)) return '3';  // crumbled edge
        return kWall;
    }
    // holetop: the broken wall hanging over the opening, in front of the hero
    const bool over = u >= s.gap0 - 3 && u <= s.gap1 + 3 && !InHole(s, u, v) && v < HoleTop(s, u) + 2;
    if (!over) return kNothing;
    return InHole(s, u, v + 1) ? 'K' : kWall;
}

// Blits a picture of whole cells (already doubled) with its top-left corner at
// the top-left of cell (u, v) of the side's wall, moved by (dx, dy) cells.
void PutAtCell(Canvas& out, const Side& s, const Canvas& picture, int u, int v, int dx, int dy) {
    int cx = 0, cy = 0;
    CellOf(s, u, v, cx, cy);
    Blit(out, picture, (cx + dx) * kCell - s.x0(), (cy + dy) * kCell - s.y0());
}

void DungeonDoor(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    const std::string kind = ctx.Text("kind");
    const std::string sideName = ctx.Text("side");
    const Side* side = nullptr;
    for (const Side& s : kSides)
        if (sideName.size() == 1 && s.name == sideName[0]) side = &s;
    if (!side) ctx.Fail("side= must be N, E, S or W");
    if (ctx.Width() != side->w || ctx.Height() != side->h)
        ctx.Fail("a door on side " + sideName + " is " + std::to_string(side->w) + "x" + std::to_string(side->h));
    if (kind != "open" && kind != "top" && kind != "locked" && kind != "closed" && kind != "hole" && kind != "holetop")
        ctx.Fail("kind= must be open, top, locked, closed, hole or holetop");
    const Side& s = *side;
    const Room room(colours);

    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const int bx = s.x0() + x, by = s.y0() + y;
            int u = 0, v = 0;
            WallCoords(s, bx / kCell, by / kCell, u, v);
            const char c = DoorCell(kind, s, u, v);
            if (c == kWall) ctx.out.Set(x, y, room.At(bx, by));
            else if (c != kNothing) ctx.out.Set(x, y, colours(c));
        }

    if (kind == "locked") {
        // a lock plate, upright on the screen whatever the side
        static const std::vector<std::string> lock = {
            "..KKKKKKKK..",
            ".K66666666K.",
            "K6662222666K",
            "K662KKKK266K",
            "K66KKKKKK66K",
            "K66KKKKKK66K",
            "K666KKKK666K",
            "K6666KK6666K",
            "K6666KK6666K",
            "K666KKKK666K",
            "K6666666666K",
            ".K66666666K.",
            "..KKKKKKKK..",
        };
        const Canvas plate = ScaleNearest(Grid(colours, lock), 12 * kCell, 13 * kCell);
        PutAtCell(ctx.out, s, plate, (s.gap0 + s.gap1) / 2, (kLintel + s.depth) / 2, -6, -6);
    }
    if (kind == "hole") {
        // broken stones at the foot of the opening, either side of the gap
        static const std::vector<std::string> stone = {
            "..KKKK..",
            ".K2221K.",
            "K222111K",
            "K211113K",
            "K111133K",
            ".KKKKKK.",
        };
        const Canvas piece = ScaleNearest(Grid(colours, stone), 8 * kCell, 6 * kCell);
        for (int i = 0; i < 6; ++i) {
            const int u = i % 2 ? s.gap1 - 1 + static_cast<int>(Hash(i, 2, 13) % 4)
                                : s.gap0 - 4 + static_cast<int>(Hash(i, 2, 13) % 4);
            const int v = s.depth - 3 - static_cast<int>(Hash(i, 3, 13) % 7);
            PutAtCell(ctx.out, s, piece, u, v, -4, -3);
        }
    }
}

// ---------------------------------------------------------------- full-image rooms

// The walls of a full-image room, as the collision image paints them (screen
// rectangles moved up by the 200-pixel status bar).
struct Box {
    int x0, y0, x1, y1;  // inclusive
};
std::vector<Box> CaveWalls(const std::string& layout) {
    std::vector<Box> walls = {{0, 0, 190, 567}, {0, 452, 1023, 567}, {252, 280, 704, 404}, {768, 0, 1023, 567}};
    if (layout == "loot") {
        walls.push_back({252, 0, 448, 404});
        walls.push_back({252, 0, 1023, 228});
    } else {
        walls.push_back({252, 0, 704, 404});
    }
    return walls;
}

void CaveRoom(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    const std::string layout = ctx.Text("layout");
    if (layout != "loot" && layout != "tunnel") ctx.Fail("layout= must be loot or tunnel");
    if (ctx.Width() != kBackW || ctx.Height() != kBackH) ctx.Fail("a full-image room is 1025x569");
    // The rock is the overworld's rock face, darkened: the same stone underground.
    const Canvas& rock = ctx.Image(ctx.Text("rock"));
    if (rock.width == 0 || rock.height == 0) ctx.Fail("rock= names an empty image");
    // Drawn in cells of 2 x 2 pixels, each the wall or floor of its top-left pixel.
    const std::vector<Box> walls = CaveWalls(layout);
    auto isWall = [&](int cx, int cy) {
        const int x = cx * kCell, y = cy * kCell;
        if (x < 0 || y < 0 || x > 1023 || y > 567) return true;
        for (const Box& b : walls)
            if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return true;
        return false;
    };
    auto floorWithin = [&](int cx, int cy, int dx, int dy, int reach) {
        for (int d = 1; d <= reach; ++d)
            if (!isWall(cx + dx * d, cy + dy * d)) return d;
        return 0;
    };
    constexpr int kFront = 12;  // cells of a wall's face where it stands above the floor
    constexpr int kCourse = 4;  // cells of one course of its stones
    Canvas cells(kCellsX, kCellsY);
    for (int cy = 0; cy < kCellsY; ++cy)
        for (int cx = 0; cx < kCellsX; ++cx) {
            if (!isWall(cx, cy)) {
                // packed earth, darker in the shadow of the walls
                const bool shade = isWall(cx, cy - 6) || isWall(cx - 3, cy) || isWall(cx + 3, cy);
                char c = shade && floorWithin(cx, cy, 0, -1, 7) ? 'd' : 'f';
                if (Hash(cx, cy, 21) % 61 == 0) c = 'p';
                if (isWall(cx - 1, cy) || isWall(cx + 1, cy) || isWall(cx, cy - 1)) c = 'K';
                cells.Set(cx, cy, colours(c));
                continue;
            }
            const int front = floorWithin(cx, cy, 0, 1, kFront);
            if (floorWithin(cx, cy, 1, 0, 1) || floorWithin(cx, cy, -1, 0, 1) || floorWithin(cx, cy, 0, -1, 1) ||
                front == 1) {
                cells.Set(cx, cy, colours('K'));
                continue;
            }
            const Argb r = rock.At((cx * kCell) % rock.width, (cy * kCell) % rock.height);
            const Argb lit = Alpha(r) ? r : colours('h');
            if (front) {
                // the face of the wall, in courses, darker towards its foot
                const int row = kFront - front;
                const bool joint = row % kCourse == kCourse - 1 || (cx + (row / kCourse) * 5) % 14 == 0;
                cells.Set(cx, cy, joint ? colours('K') : Shade(lit, row < kCourse ? 55 : 42));
            } else {
                cells.Set(cx, cy, Shade(lit, 70));
            }
        }
    // Steps up to the exits at the top of the corridors (first and last floor cell).
    auto stairs = [&](int c0, int c1) {
        for (int cy = 0; cy < 32; ++cy)
            for (int cx = c0 + 2; cx <= c1 - 2; ++cx) {
                char c = cy % 4 == 3 ? 'K' : (cy % 4 == 0 ? 's' : 'S');
                if (cx == c0 + 2 || cx == c1 - 2) c = 'K';
                cells.Set(cx, cy, colours(c));
            }
    };
    stairs(96, 125);
    if (layout == "tunnel") stairs(353, 383);
    // Torches on the walls, centred on a cell.
    const Canvas torchImage = Grid(colours, {
                                                "..o.o..",
                                                "..ooo..",
                                                ".ooyoo.",
                                                ".oyyyo.",
                                                ".oyyyo.",
                                                "..oyo..",
                                                ".KsssK.",
                                                "..KSK..",
                                                "...K...",
                                                "...K...",
                                                "...K...",
                                            });
    auto torch = [&](int cx, int cy) { Blit(cells, torchImage, cx - 3, cy - 6); };
    if (layout == "loot") {
        torch(260, 106);
        torch(320, 106);
        torch(110, 235);
        torch(368, 235);
    } else {
        torch(239, 196);
        torch(110, 235);
        torch(368, 235);
    }
    Blit(ctx.out, ScaleNearest(cells, 2 * kCellsX, 2 * kCellsY), 0, 0);
}

}  // namespace

void RegisterDungeonProcs() {
    RegisterProc("dungeon_room", DungeonRoom);
    RegisterProc("dungeon_door", DungeonDoor);
    RegisterProc("cave_room", CaveRoom);
}

}  // namespace content::world
