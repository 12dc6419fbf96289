// Dungeon rooms: the floor and top backgrounds, the door images that cover the
// wall where a door is, and the two rooms that are one whole picture.
//
//   proc dungeon_room layer=floor|top palette=NAME
//   proc dungeon_door kind=open|top|locked|closed|hole|holetop side=N|E|S|W palette=NAME
//   proc cave_room layout=loot|tunnel palette=NAME
//
// Both kinds of room are drawn over screen rows 200 to 768, so a background
// pixel (x, y) lands on the screen at (x, y + 200); the game stretches the
// 1024 x 568 picture over 1025 x 569 pixels, which moves nothing by more than
// one pixel. The walls must sit where the game's collision image puts them.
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

// The play field (the collision image's room rectangle, screen 123..892 x
// 306..667) and the outer edge of the slanted wall, in background pixels.
constexpr int kFloorLeft = 123, kFloorRight = 892, kFloorTop = 106, kFloorBottom = 467;
constexpr int kFaceLeft = 44, kFaceRight = 973, kFaceTop = 42, kFaceBottom = 532;
constexpr int kCols = 12, kRows = 7;

enum class Part { kFloor, kNorth, kEast, kSouth, kWest, kTop };

// Which part of the room a background pixel shows. Inside the wall ring the
// side whose share of the wall's depth is largest wins, which gives the
// diagonal seams from the room's corners to the wall's outer corners.
Part PartAt(int x, int y) {
    if (x >= kFloorLeft && x <= kFloorRight && y >= kFloorTop && y <= kFloorBottom) return Part::kFloor;
    if (x < kFaceLeft || x > kFaceRight || y < kFaceTop || y > kFaceBottom) return Part::kTop;
    const std::array<std::pair<double, Part>, 4> depth = {{
        {(kFloorTop - y) / double(kFloorTop - kFaceTop), Part::kNorth},
        {(x - kFloorRight) / double(kFaceRight - kFloorRight), Part::kEast},
        {(y - kFloorBottom) / double(kFaceBottom - kFloorBottom), Part::kSouth},
        {(kFloorLeft - x) / double(kFloorLeft - kFaceLeft), Part::kWest},
    }};
    return std::max_element(depth.begin(), depth.end())->second;
}

bool IsFace(Part p) { return p != Part::kFloor && p != Part::kTop; }

// Position on a wall side: u runs along the wall, v from its top edge down
// towards the floor.
void FaceCoords(Part p, int x, int y, int& u, int& v) {
    switch (p) {
    case Part::kNorth: u = x, v = y - kFaceTop; break;
    case Part::kSouth: u = x, v = kFaceBottom - y; break;
    case Part::kWest: u = y, v = x - kFaceLeft; break;
    default: u = y, v = kFaceRight - x; break;
    }
}

// Courses of long bricks on the slanted wall, a glint at the start of each.
// The pattern is drawn with 2 x 2 pixels like the tiles.
char BrickAt(int u, int v) {
    const int lu = u / 2, lv = v / 2;
    const int course = lv / 5, row = lv % 5;
    const int col = (lu + (course % 2 ? 7 : 0)) % 14;
    if (row == 4 || col == 13) return '3';
    if (row == 0 && col < 3) return '2';
    return '1';
}

// Square slabs on the top of the wall, seen from above.
char SlabAt(int x, int y) {
    const int lx = x / 2, ly = y / 2;
    const int row = ly / 9;
    const int col = (lx + (row % 2 ? 6 : 0)) % 12;
    const int r = ly % 9;
    if (r == 8 || col == 11) return '3';
    if (r == 0 && col < 3) return '2';
    if (col == 10 || r == 7) return Hash(lx / 12, row, 3) % 3 ? '1' : '3';
    return '1';
}

// The floor of one cell (32 x 26, doubled to the cell's size): four
// flagstones, their joints on the top and left, a glint in each corner.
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

// Cell edges as the game places its tiles: cell i of the 12 x 7 grid starts one
// pixel before FieldLeft + i * 769 / 12 (and likewise for the rows).
int CellX(int i) { return static_cast<int>(std::lround(kFloorLeft - 1 + i * 769.0 / kCols)); }
int CellY(int j) { return static_cast<int>(std::lround(kFloorTop - 1 + j * 361.0 / kRows)); }

// The whole floor background: cells, walls, their edges.
class Room {
public:
    explicit Room(const Colours& colours) : colours_(colours), image_(1024, 568) {
        Canvas cell = Grid(colours, FloorCell());
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kCols; ++i)
                BlitScaled(image_, cell, CellX(i), CellY(j), CellX(i + 1) - CellX(i) + 1, CellY(j + 1) - CellY(j) + 1);
        for (int y = 0; y < image_.height; ++y)
            for (int x = 0; x < image_.width; ++x) {
                const char c = WallAt(x, y);
                if (c) image_.Set(x, y, colours_(c));
            }
    }

    const Canvas& Image() const { return image_; }
    Argb At(int x, int y) const { return image_.At(x, y); }

private:
    // The wall's own character at a pixel, or 0 on the floor.
    static char WallAt(int x, int y) {
        const Part p = PartAt(x, y);
        if (p == Part::kFloor) return 0;
        if (p == Part::kTop) {
            // the lit lip where the top meets the slanted wall, the dark outer edge
            for (int d = 1; d <= 2; ++d)
                for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
                    if (IsFace(PartAt(x + dx, y + dy))) return d == 1 ? '2' : 'K';
            if (x < 2 || y < 2 || x > 1021 || y > 565) return 'K';
            return SlabAt(x, y);
        }
        // seams between two sides, the shadow line along the floor
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Part q = PartAt(x + dx, y + dy);
            if (IsFace(q) && q != p) return 'K';
        }
        for (int d = 1; d <= 3; ++d)
            for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}})
                if (PartAt(x + dx, y + dy) == Part::kFloor) return d == 1 ? 'K' : '3';
        int u = 0, v = 0;
        FaceCoords(p, x, y, u, v);
        return BrickAt(u, v);
    }

    const Colours& colours_;
    Canvas image_;
};

void DungeonRoom(ProcContext& ctx) {
    const Colours colours(ctx, ctx.Text("palette"));
    const std::string layer = ctx.Text("layer");
    if (ctx.Width() != 1024 || ctx.Height() != 568) ctx.Fail("a dungeon room background is 1024x568");
    const Room room(colours);
    if (layer == "floor") {
        Blit(ctx.out, room.Image(), 0, 0);
    } else if (layer == "top") {
        // Only the top of the wall lies in front of the objects: the hero going
        // through a door passes beneath it.
        for (int y = 0; y < 568; ++y)
            for (int x = 0; x < 1024; ++x)
                if (PartAt(x, y) == Part::kTop) ctx.out.Set(x, y, room.At(x, y));
    } else {
        ctx.Fail("layer= must be floor or top");
    }
}

// ---------------------------------------------------------------- the doors

// Where each side's door image lies in the background, its size, and the gap
// of the doorway along the wall (the collision image's door gap).
struct Side {
    char name;
    int x0, y0, w, h;  // the image's rectangle in background pixels
    int gap0, gap1;    // first and last pixel of the gap, counted along the wall
};
constexpr std::array<Side, 4> kSides = {{
    {'N', 443, 42, 131, 65, 30, 100},   // gap x 473..543
    {'E', 892, 235, 82, 106, 25, 81},   // gap y 460..516 on screen
    {'S', 443, 468, 131, 65, 30, 100},
    {'W', 44, 235, 80, 106, 25, 81},
}};

// A door drawn in its own frame: u along the wall (0..length-1), v from the
// wall's top edge (0) to the floor (depth-1); Map turns that into pixels of the
// door image.
struct DoorFrame {
    Side side;
    int length() const { return side.name == 'N' || side.name == 'S' ? side.w : side.h; }
    int depth() const { return side.name == 'N' || side.name == 'S' ? side.h : side.w; }
    void Map(int u, int v, int& x, int& y) const {
        switch (side.name) {
        case 'N': x = u, y = v; break;
        case 'S': x = u, y = side.h - 1 - v; break;
        case 'W': x = v, y = u; break;
        default: x = side.w - 1 - v, y = u; break;
        }
    }
};

constexpr int kJamb = 9;     // width of the stone posts either side of the gap
constexpr int kLintel = 10;  // depth of the stone beam over the doorway

// The stone posts and beam of a doorway, or 0 outside them.
char FrameAt(const DoorFrame& f, int u, int v) {
    const int g0 = f.side.gap0, g1 = f.side.gap1;
    const int left = g0 - kJamb, right = g1 + kJamb;
    if (u < left || u > right) return 0;
    const bool beam = v < kLintel;
    const bool post = u < g0 || u > g1;
    if (!beam && !post) return 0;
    if (u == left || u == right || (beam && v == kLintel - 1) || v == 0) return 'K';
    if (beam) {
        const int mid = (g0 + g1) / 2;
        if (std::abs(u - mid) == 6 && v > 0) return 'K';  // the keystone
        if (v <= 2) return '2';
        return std::abs(u - mid) < 6 ? '2' : '1';
    }
    // posts: lit on the room side of the beam, shaded towards the gap
    if (u == g0 - 1 || u == g1 + 1) return '3';
    if (u == left + 1 || u == left + 2) return '2';
    if ((v - kLintel) % 14 == 13) return '3';
    return '1';
}

// The dark way through the wall between the posts.
char PassageAt(const DoorFrame& f, int u, int v) {
    if (u < f.side.gap0 || u > f.side.gap1 || v < kLintel) return 0;
    const int fromSide = std::min(u - f.side.gap0, f.side.gap1 - u);
    if (v > f.depth() - 6 && fromSide > 3) return (u + v) % 2 ? 'K' : '3';
    return 'K';
}

char LockedLeafAt(const DoorFrame& f, int u, int v) {
    if (u < f.side.gap0 || u > f.side.gap1 || v < kLintel) return 0;
    const int lu = u - f.side.gap0;
    if (v == kLintel || u == f.side.gap0 || u == f.side.gap1) return 'K';
    if (v == kLintel + 8 || v == f.depth() - 8) return (lu % 10 == 5) ? '1' : 'K';  // iron bands and rivets
    if (lu % 10 == 0) return 'K';
    if (lu % 10 == 1) return '1';
    return '3';
}

char ShutterAt(const DoorFrame& f, int u, int v) {
    if (u < f.side.gap0 || u > f.side.gap1 || v < kLintel) return 0;
    const int lu = u - f.side.gap0;
    if (v == kLintel + 6 || v == f.depth() - 10) return v == kLintel + 6 ? '2' : '1';  // cross bars
    switch (lu % 8) {
    case 0: case 1: return 'K';
    case 2: return '2';
    case 3: case 4: return '1';
    case 5: return '3';
    default: return '3';
    }
}

// The ragged opening a bomb leaves: its upper edge, counted from the wall's top.
int HoleTop(const DoorFrame& f, int u) { return 6 + static_cast<int>(Hash(u / 3, 0, 11) % 6) + (f.side.name == 'S' ? 2 : 0); }
bool InHole(const DoorFrame& f, int u, int v) {
    const int wobble = static_cast<int>(Hash(v / 3, 1, 12) % 4);
    return u >= f.side.gap0 - 3 + wobble && u <= f.side.gap1 + 3 - wobble && v >= HoleTop(f, u);
}

// A lock plate drawn upright on the screen whatever the side.
void DrawLock(Canvas& out, const Colours& colours, int cx, int cy) {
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
    Canvas plate = Grid(colours, lock);
    BlitScaled(out, plate, cx - 12, cy - 13, 24, 26);
}

// What one pixel of a door image shows: a palette character, the wall behind
// the door (the background's own pixel), or nothing (transparent).
constexpr char kWall = 'w';
constexpr char kNothing = 0;

char DoorPixel(const std::string& kind, const DoorFrame& f, int u, int v) {
    const char frame = FrameAt(f, u, v);
    if (kind == "top") return frame;
    if (kind == "open") return frame ? frame : PassageAt(f, u, v) ? PassageAt(f, u, v) : kWall;
    if (kind == "locked") return frame ? frame : LockedLeafAt(f, u, v) ? LockedLeafAt(f, u, v) : kWall;
    if (kind == "closed") return frame ? frame : ShutterAt(f, u, v) ? ShutterAt(f, u, v) : kWall;
    if (kind == "hole") {
        if (InHole(f, u, v)) return 'K';
        if (InHole(f, u + 2, v) || InHole(f, u - 2, v) || InHole(f, u, v + 2)) return '3';  // crumbled edge
        return kWall;
    }
    // holetop: the broken wall hanging over the opening, in front of the hero
    const bool over = u >= f.side.gap0 - 6 && u <= f.side.gap1 + 6 && !InHole(f, u, v) && v < HoleTop(f, u) + 4;
    if (!over) return kNothing;
    return InHole(f, u, v + 2) ? 'K' : kWall;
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
    const DoorFrame f{*side};
    const Room room(colours);

    for (int v = 0; v < f.depth(); ++v)
        for (int u = 0; u < f.length(); ++u) {
            int x = 0, y = 0;
            f.Map(u, v, x, y);
            const char c = DoorPixel(kind, f, u, v);
            if (c == kWall) ctx.out.Set(x, y, room.At(side->x0 + x, side->y0 + y));
            else if (c != kNothing) ctx.out.Set(x, y, colours(c));
        }

    if (kind == "locked") {
        int x = 0, y = 0;
        f.Map((f.side.gap0 + f.side.gap1) / 2, (kLintel + f.depth()) / 2, x, y);
        DrawLock(ctx.out, colours, x, y);
    }
    if (kind == "hole") {
        // broken stones at the foot of the opening, either side of the gap
        static const std::vector<std::string> stone = {
            ".KKKK.",
            "K2211K",
            "K2111K",
            "K1113K",
            ".KKKK.",
        };
        const Canvas piece = Grid(colours, stone);
        for (int i = 0; i < 6; ++i) {
            const int u = i % 2 ? f.side.gap1 - 2 + static_cast<int>(Hash(i, 2, 13) % 8)
                                : f.side.gap0 - 8 + static_cast<int>(Hash(i, 2, 13) % 8);
            const int v = f.depth() - 6 - static_cast<int>(Hash(i, 3, 13) % 14);
            int x = 0, y = 0;
            f.Map(u, v, x, y);
            BlitScaled(ctx.out, piece, x - 9, y - 7, 18, 15);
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
    if (ctx.Width() != 1024 || ctx.Height() != 568) ctx.Fail("a full-image room is 1024x568");
    // The rock is the overworld's rock face, darkened: the same stone underground.
    const Canvas& rock = ctx.Image(ctx.Text("rock"));
    if (rock.width == 0 || rock.height == 0) ctx.Fail("rock= names an empty image");
    const std::vector<Box> walls = CaveWalls(layout);
    auto isWall = [&](int x, int y) {
        if (x < 0 || y < 0 || x > 1023 || y > 567) return true;
        for (const Box& b : walls)
            if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return true;
        return false;
    };
    auto floorWithin = [&](int x, int y, int dx, int dy, int reach) {
        for (int d = 1; d <= reach; ++d)
            if (!isWall(x + dx * d, y + dy * d)) return d;
        return 0;
    };
    constexpr int kFront = 22;  // height of a wall's face where it stands above the floor
    Canvas& out = ctx.out;
    for (int y = 0; y < 568; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (!isWall(x, y)) {
                // packed earth, darker in the shadow of the walls
                const int below = floorWithin(x, y, 0, -1, 14) ? 0 : 1;
                const bool shade = isWall(x, y - 12) || isWall(x - 6, y) || isWall(x + 6, y);
                char c = shade && below == 0 ? 'd' : 'f';
                if (Hash(x / 2, y / 2, 21) % 61 == 0) c = 'p';
                if (isWall(x - 2, y) || isWall(x + 2, y) || isWall(x, y - 2)) c = 'K';
                out.Set(x, y, colours(c));
                continue;
            }
            const int front = floorWithin(x, y, 0, 1, kFront);
            const bool edge = floorWithin(x, y, 1, 0, 2) || floorWithin(x, y, -1, 0, 2) || floorWithin(x, y, 0, -1, 2) ||
                              (front && front <= 2);
            if (edge) {
                out.Set(x, y, colours('K'));
                continue;
            }
            const Argb r = rock.At(x % rock.width, y % rock.height);
            const Argb lit = Alpha(r) ? r : colours('h');
            if (front) {
                // the face of the wall, in courses, darker towards its foot
                const int row = kFront - front;
                const bool joint = row % 7 == 6 || (x / 2 + (row / 7) * 5) % 14 == 0;
                out.Set(x, y, joint ? colours('K') : Shade(lit, row < 7 ? 55 : 42));
            } else {
                out.Set(x, y, Shade(lit, 70));
            }
        }
    // Steps up to the exits at the top of the corridors.
    auto stairs = [&](int x0, int x1) {
        for (int y = 0; y < 64; ++y)
            for (int x = x0 + 4; x <= x1 - 4; ++x) {
                char c = y % 8 == 7 ? 'K' : (y % 8 < 2 ? 's' : 'S');
                if (x < x0 + 7 || x > x1 - 7) c = 'K';
                out.Set(x, y, colours(c));
            }
    };
    stairs(191, 251);
    if (layout == "tunnel") stairs(705, 767);
    // Torches on the walls.
    auto torch = [&](int cx, int cy) {
        static const std::vector<std::string> rows = {
            "..o..",
            ".oyo.",
            ".oyo.",
            "oyyyo",
            ".oyo.",
            ".KsK.",
            "..K..",
            "..K..",
        };
        BlitScaled(out, Grid(colours, rows), cx - 7, cy - 12, 15, 24);
    };
    if (layout == "loot") {
        torch(520, 212);
        torch(640, 212);
        torch(221, 470);
        torch(736, 470);
    } else {
        torch(478, 392);
        torch(221, 470);
        torch(736, 470);
    }
}

}  // namespace

void RegisterDungeonProcs() {
    RegisterProc("dungeon_room", DungeonRoom);
    RegisterProc("dungeon_door", DungeonDoor);
    RegisterProc("cave_room", CaveRoom);
}

}  // namespace content::world
