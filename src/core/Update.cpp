// The per-pass update: the collision image is rebuilt from nothing in a fixed
// order, so that each object sees exactly what was painted before it.
#include "core/Update.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Terrain.h"
#include "core/TerrainFooting.h"
#include "objects/items/Items.h"
#include "objects/player/Kovi.h"
#include "objects/scenery/Scenery.h"
#include "sprites/Sprites.h"
#include "ui/Store.h"

namespace {

// ---------------------------------------------------------------- colours
//
// The colours the terrain painters use; the meaning of each is in the class
// table of Update.h.

struct Rgb {
    int r, g, b;
    Colour Opaque() const { return ColorRgb(r, g, b); }
};

constexpr Rgb kFree = {Collide::Free, 0, 0};
constexpr Rgb kWall = {Collide::Wall, 0, 20};
constexpr Rgb kRoomWall = {Collide::Wall, 0, 0};
constexpr Rgb kDungeonWater = {Collide::Water, 0, 20};
constexpr Rgb kSecondExit = {Collide::Exit, 50, kEast};
constexpr Rgb kHole = {Collide::Exit, 50, Collide::HoleBlue};
constexpr Rgb kEntrance = {Collide::Exit, 50, Collide::EntranceBlue};

Colour ExitColour(int dir) { return ColorRgb(Collide::Exit, 0, dir); }
Colour LockedDoorColour(int dir) { return ColorRgb(Collide::Wall, Collide::LockedDoorGreen, dir); }
Colour StatueColour(int col, int row) { return ColorRgb(Collide::Statue, col, row); }

using Box = TerrainBox;

// The terrain painters paint the collision image, or the footing's own
// picture of the terrain while that is painted.
Handle pictureTarget = 0;
Handle Target() { return pictureTarget != 0 ? pictureTarget : CollisionImage; }

// Every terrain colour is opaque, so the boxes go straight into the image.
void FillBox(double x1, double y1, double x2, double y2, Colour c) { FillOpaqueBox(Target(), x1, y1, x2, y2, c); }
void FillBox(const Box& b, Colour c) { FillBox(b.x1, b.y1, b.x2, b.y2, c); }

// ---------------------------------------------------------------- grid cells

// A cell's box in single precision, as the zone drawing places its tiles:
// hw and hh are the half sizes less one, (cx, cy) the cell's centre.
struct CellBox {
    float hw, hh, cx, cy;
};

CellBox CellAt(int col, int row, float halfHeightDivisor = 2) {
    const float w = Game.TileWidth, h = Game.TileHeight;
    CellBox c;
    c.hw = w / 2 - 1;
    c.hh = h / halfHeightDivisor - 1;
    c.cx = c.hw + w * static_cast<float>(col - 1) + static_cast<float>(Game.FieldLeft);
    c.cy = c.hh + h * static_cast<float>(row - 1) + static_cast<float>(Game.FieldTop);
    return c;
}

// The box grown by `grow` pixels beyond the cell's usual one on every side.
struct CellEdges {
    float x1, y1, x2, y2;
};
CellEdges EdgesOf(const CellBox& c, float grow = 0) {
    const float m = 1 + grow;
    return {c.cx - c.hw - m, c.cy - c.hh - m, c.cx + c.hw + m, c.cy + c.hh + m};
}
void FillCell(const CellBox& c, Colour colour, float grow = 0) {
    const CellEdges e = EdgesOf(c, grow);
    FillBox(e.x1, e.y1, e.x2, e.y2, colour);
}

// Calls f(col, row, tile) for every terrain cell of the current grid, row by
// row from the north, each row from the west.
template <typename F>
void ForEachTerrainCell(F f) {
    for (int row = 1; row <= CurrentZone.SpriteLimitY; ++row)
        for (int col = 1; col <= CurrentZone.SpriteLimitX; ++col) {
            const int cell = SpawnMatrix(col, row);
            if (cell > Game.TileBase) f(col, row, cell - Game.TileBase);
        }
}

// ---------------------------------------------------------------- terrain tiles

struct TerrainRule {
    int first, last;  // tile numbers, inclusive
    TerrainPaint paint;
};

// First matching rule wins; a tile that no rule names takes the fallback.
constexpr std::array<TerrainRule, 3> kOverworldTerrain = {{
    {19, 33, TerrainPaint::Nothing},  // ground, sand, bridges, stairs, holes: walkable
    {65, 65, TerrainPaint::Nothing},  // secret entrance
    {1, 3, TerrainPaint::Statue},
}};
constexpr TerrainPaint kOverworldFallback = TerrainPaint::Wall;

constexpr std::array<TerrainRule, 4> kDungeonTerrain = {{
    {19, 33, TerrainPaint::Nothing},
    {65, 65, TerrainPaint::Nothing},
    {1, 3, TerrainPaint::Wall},   // block and the two statues
    {4, 4, TerrainPaint::Water},
}};
constexpr TerrainPaint kDungeonFallback = TerrainPaint::Nothing;  // the room's walls are its border

template <std::size_t N>
TerrainPaint Classify(const std::array<TerrainRule, N>& rules, TerrainPaint fallback, int tile) {
    for (const TerrainRule& r : rules)
        if (tile >= r.first && tile <= r.last) return r.paint;
    return fallback;
}

bool HasExit(const FixedText<8>& exit) { return exit.Trimmed() != kNoZone; }

// ---------------------------------------------------------------- doors and exits

// Exit bands of the open screens, edges of the play field plus an offset.
enum class Edge { Left, Top, Right, Bottom };
struct EdgeAt {
    Edge edge;
    int offset;
};
struct ExitBand {
    int dir;
    FixedText<8> Zone::*exit;
    EdgeAt x1, y1, x2, y2;
};
constexpr std::array<ExitBand, 4> kExitBands = {{
    {kNorth, &Zone::ExitNorth, {Edge::Left, 0}, {Edge::Top, -10}, {Edge::Right, 0}, {Edge::Top, 0}},
    {kEast, &Zone::ExitEast, {Edge::Right, -5}, {Edge::Top, -5}, {Edge::Right, 0}, {Edge::Bottom, 0}},
    {kSouth, &Zone::ExitSouth, {Edge::Left, 0}, {Edge::Bottom, -10}, {Edge::Right, 0}, {Edge::Bottom, 0}},
    {kWest, &Zone::ExitWest, {Edge::Left, 0}, {Edge::Top, 0}, {Edge::Left, 5}, {Edge::Bottom, 0}},
}};

int At(EdgeAt e) {
    switch (e.edge) {
        case Edge::Left: return Game.FieldLeft + e.offset;
        case Edge::Top: return Game.FieldTop + e.offset;
        case Edge::Right: return Game.FieldRight + e.offset;
        case Edge::Bottom: return Game.FieldBottom + e.offset;
    }
    return 0;
}

// A dungeon room's door gap through the wall border and the exit band at the
// outer end of the gap, by direction.
struct DungeonDoor {
    int dir;
    int16 Zone::*state;
    Box gap, band;
};
constexpr std::array<DungeonDoor, 4> kDungeonDoors = {{
    {kNorth, &Zone::DoorNorth, {473, 208, 543, 306}, {450, 200, 575, 208}},
    {kEast, &Zone::DoorEast, {892, 460, 990, 516}, {1000, 418, 1010, 530}},
    {kSouth, &Zone::DoorSouth, {473, 664, 543, 743}, {450, 743, 575, 750}},
    {kWest, &Zone::DoorWest, {25, 460, 125, 516}, {15, 418, 25, 530}},
}};

// The door passes, each over north, east, south and west. A later pass paints
// over an earlier one; a gap no pass paints keeps the border's wall.
enum class DoorPaint { GapFree, GapLocked, GapWall, Band };
struct DoorPass {
    bool (*applies)(int state);
    DoorPaint paint;
};
constexpr std::array<DoorPass, 5> kDoorPasses = {{
    {[](int s) { return s == kDoorOpen || s > kDoorBombable; }, DoorPaint::GapFree},  // open, bombed, passages
    {[](int s) { return s == kDoorLocked; }, DoorPaint::GapLocked},
    {[](int s) { return s == kDoorShutter && Game.Lockdown <= 0; }, DoorPaint::GapFree},  // room not locked
    {[](int s) { return s == kDoorClosesBehind && Player.IsInsideRoom == 1; }, DoorPaint::GapWall},
    {[](int s) { return s > kDoorNone; }, DoorPaint::Band},
}};

// Calls f(box, colour) for each box the dungeon doors paint now, in order.
template <typename F>
void ForEachDoorBox(F f) {
    for (const DoorPass& pass : kDoorPasses)
        for (const DungeonDoor& door : kDungeonDoors) {
            if (!pass.applies(CurrentZone.*door.state)) continue;
            switch (pass.paint) {
                case DoorPaint::GapFree: f(door.gap, kFree.Opaque()); break;
                case DoorPaint::GapLocked: f(door.gap, LockedDoorColour(door.dir)); break;
                case DoorPaint::GapWall: f(door.gap, kWall.Opaque()); break;
                case DoorPaint::Band: f(door.band, ExitColour(door.dir)); break;
            }
        }
}

// ---------------------------------------------------------------- the base

// A box as FillOpaqueBox paints it: corners in either order, cut to the page.
struct PageBox {
    int left, top, right, bottom;
    bool Empty() const { return left > right || top > bottom; }
};

PageBox OnPage(int x1, int y1, int x2, int y2) {
    const int w = ImageWidth(Target()), h = ImageHeight(Target());
    return {std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0), std::min(std::max(x1, x2), w - 1),
            std::min(std::max(y1, y2), h - 1)};
}

void FillPart(int left, int top, int right, int bottom, Colour c) {
    if (left <= right && top <= bottom) FillBox(left, top, right, bottom, c);
}

// What clearing the image and then the wall box and the field box would
// leave, with every pixel painted once: black outside the wall, the wall
// 90 pixels deep round the field, the field free.
void PaintWallRing(const PageBox& wall, const PageBox& field) {
    const int w = ImageWidth(Target()), h = ImageHeight(Target());
    const Colour black = ColorRgb(0, 0, 0), wallColour = kWall.Opaque();
    FillPart(0, 0, w - 1, wall.top - 1, black);
    FillPart(0, wall.bottom + 1, w - 1, h - 1, black);
    FillPart(0, wall.top, wall.left - 1, wall.bottom, black);
    FillPart(wall.right + 1, wall.top, w - 1, wall.bottom, black);
    FillPart(wall.left, wall.top, wall.right, field.top - 1, wallColour);
    FillPart(wall.left, field.bottom + 1, wall.right, wall.bottom, wallColour);
    FillPart(wall.left, field.top, field.left - 1, field.bottom, wallColour);
    FillPart(field.right + 1, field.top, wall.right, field.bottom, wallColour);
    FillPart(field.left, field.top, field.right, field.bottom, kFree.Opaque());
}

// Starts the collision image afresh: the destination with its text cursor
// home, as a clear leaves it, and the terrain's base.
void PaintTerrainBase() {
    ImageSetDest(Target());
    TextLocate(1, 1);
    const int l = Game.FieldLeft, t = Game.FieldTop, r = Game.FieldRight, b = Game.FieldBottom;
    const PageBox wall = OnPage(l - 90, t - 90, r + 90, b + 90), field = OnPage(l, t, r, b);
    const bool nested = !wall.Empty() && !field.Empty() && field.left >= wall.left && field.top >= wall.top &&
                        field.right <= wall.right && field.bottom <= wall.bottom;
    if (nested) {
        PaintWallRing(wall, field);
        return;
    }
    ClearLayer(Target());  // a field turned inside out or off the page: the boxes as they fall
    FillBox(l - 90, t - 90, r + 90, b + 90, kWall.Opaque());
    FillBox(l, t, r, b, kFree.Opaque());
}

// ---------------------------------------------------------------- the kept terrain

// Everything the terrain painters read. While it stays the same the terrain
// is too: it is kept in an image of its own and put back only where the
// objects painted over it, instead of painted anew every pass. A shop's
// terrain takes the wares in, so it is always painted.
struct TerrainInputs {
    int16 zoneType, subType, limitX, limitY, tileBase;
    int16 left, top, right, bottom, screenWidth, screenHeight;
    float tileWidth, tileHeight;
    FixedText<8> exitNorth, exitEast;
    decltype(SpawnMatrix.cells) cells;
    int width, height;
    std::uint64_t collision;  // the collision image's serial
    bool operator==(const TerrainInputs&) const = default;
};

TerrainInputs CurrentTerrainInputs() {
    return {CurrentZone.ZoneType, CurrentZone.SubType, CurrentZone.SpriteLimitX, CurrentZone.SpriteLimitY,
            Game.TileBase, Game.FieldLeft, Game.FieldTop, Game.FieldRight, Game.FieldBottom, Game.ScreenWidth,
            Game.ScreenHeight, Game.TileWidth, Game.TileHeight, CurrentZone.ExitNorth, CurrentZone.ExitEast,
            SpawnMatrix.cells, ImageWidth(CollisionImage), ImageHeight(CollisionImage), ImageSerial(CollisionImage)};
}

struct KeptTerrain {
    TerrainInputs inputs{};
    Handle image = 0;
    std::uint64_t serial = 0;  // 0: no image
    // The image that holds the terrain of `inputs`: one made anew (after a
    // shop, which keeps none) holds nothing yet, whatever `inputs` says.
    std::uint64_t painted = 0;
};
KeptTerrain kept;

// The image the terrain is kept in, of the collision image's size.
void KeepTerrainImage(int width, int height) { KeepImage(kept.image, kept.serial, width, height); }

// The terrain, walls, triggers and all, in the collision image.
void PaintTerrain() {
    const TerrainInputs inputs = CurrentTerrainInputs();
    const bool valid = kept.serial != 0 && ImageSerial(kept.image) == kept.serial;
    if (valid && kept.painted == kept.serial && inputs == kept.inputs) {
        ImageCopyArea(kept.image, CollisionImage, ImageChanges(CollisionImage));
        ImageForgetChanges(CollisionImage);
        ImageSetDest(CollisionImage);
        TextLocate(1, 1);
        return;
    }
    DrawTileCollision();
    DrawTriggerCollision();
    if (CurrentZone.ZoneType == kZoneShop) {
        if (valid) ImageFree(kept.image);
        kept.serial = 0;
        return;
    }
    KeepTerrainImage(inputs.width, inputs.height);
    ChangedArea all(inputs.width, inputs.height);
    all.AddAll();
    ImageCopyArea(CollisionImage, kept.image, all);
    ImageForgetChanges(CollisionImage);
    kept.inputs = inputs;
    kept.painted = kept.serial;
}

}  // namespace

TerrainPaint TerrainOf(int zoneType, int tile) {
    return zoneType == kZoneDungeonRoom ? Classify(kDungeonTerrain, kDungeonFallback, tile)
                                    : Classify(kOverworldTerrain, kOverworldFallback, tile);
}

// The room's sub-type 1 has an inner L of wall where the others have one block.
std::vector<TerrainBox> FullImageRoomWalls(int subType) {
    const int top = Game.FieldTop, w = Game.ScreenWidth, h = Game.ScreenHeight;
    std::vector<TerrainBox> walls = {{0, top, 190, h}, {0, 652, w, h}, {252, 480, 704, 604}, {768, top, w, h}};
    if (subType == 1) {
        walls.push_back({252, top, 448, 604});
        walls.push_back({252, top, w, 428});
    } else {
        walls.push_back({252, top, 704, 604});
    }
    return walls;
}

TerrainBox ShopCounterWall() {
    return {0, Game.FieldTop, Game.ScreenWidth, (Game.ScreenHeight - Game.FieldTop) / 2 + Game.FieldTop};
}

void PrepareKeptTerrain(int zoneType, bool ahead) {
    if (zoneType == kZoneShop) return;
    KeepTerrainImage(ImageWidth(CollisionImage), ImageHeight(CollisionImage));
    if (ahead) ImageFaultInAhead(kept.image);
    else ImageFaultIn(kept.image);
}

void PaintCellBox(int Col, int Row, Colour Fill) { FillCell(CellAt(Col, Row), Fill); }

TerrainBox TerrainCellBox(int Col, int Row) {
    // The pixels FillBox covers: each edge to the nearest, halves to even.
    const CellEdges e = EdgesOf(CellAt(Col, Row));
    const auto pixel = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    return {pixel(e.x1), pixel(e.y1), pixel(e.x2), pixel(e.y2)};
}

TerrainCell TerrainCellAt(float X, float Y) {
    return {static_cast<int>(std::floor((X - Game.FieldLeft) / Game.TileWidth)) + 1,
            static_cast<int>(std::floor((Y - Game.FieldTop) / Game.TileHeight)) + 1};
}

namespace {

// The tiles, and a shop's counter; its wares only into the collision image.
void PaintTiles(bool wares) {
    PaintTerrainBase();

    const int zoneType = CurrentZone.ZoneType;
    ForEachTerrainCell([&](int col, int row, int tile) {
        switch (TerrainOf(zoneType, tile)) {
            case TerrainPaint::Nothing: break;
            case TerrainPaint::Wall: FillCell(CellAt(col, row), kWall.Opaque()); break;
            case TerrainPaint::Statue: FillCell(CellAt(col, row), StatueColour(col, row)); break;
            case TerrainPaint::Water: FillCell(CellAt(col, row), kDungeonWater.Opaque()); break;
        }
    });

    if (zoneType == kZoneShop) {
        // The shopkeeper's half of the room is out of reach.
        FillBox(ShopCounterWall(), kWall.Opaque());
        if (wares && Game.ShopSoldOut == 0) {
            DrawShop();
            ImageSetDest(CollisionImage);
        }
    }
}

}  // namespace

void DrawTriggerCollision() {
    ImageSetDest(Target());
    if (CurrentZone.ZoneType == kZoneFullImage) {
        const int half = Game.ScreenWidth / 2;
        if (HasExit(CurrentZone.ExitNorth)) FillBox(0, Game.FieldTop - 10, half, Game.FieldTop, ExitColour(kNorth));
        if (HasExit(CurrentZone.ExitEast))
            FillBox(half, Game.FieldTop - 10, Game.ScreenWidth, Game.FieldTop, kSecondExit.Opaque());
        for (const Box& b : FullImageRoomWalls(CurrentZone.SubType)) FillBox(b, kRoomWall.Opaque());
    }

    ForEachTerrainCell([](int col, int row, int tile) {
        if (tile == kHoleTile) FillCell(CellAt(col, row, 5), kHole.Opaque());  // upper two fifths only
        else if (tile == kEntranceTile) FillCell(CellAt(col, row), kEntrance.Opaque(), 1);
    });
}

namespace {

// Everything the terrain picture is painted from: the kept terrain's inputs
// and the exits each edge leads to. The doors, which open and shut as the
// room is played, lie over it (DungeonDoorBoxes).
struct PictureInputs {
    TerrainInputs terrain;
    FixedText<8> exitSouth, exitWest;
    bool operator==(const PictureInputs&) const = default;
};

PictureInputs CurrentPictureInputs() {
    PictureInputs in{CurrentTerrainInputs(), CurrentZone.ExitSouth, CurrentZone.ExitWest};
    in.terrain.collision = 0;  // the picture is the zone's, whichever collision image there is
    return in;
}

struct PictureKept {
    PictureInputs inputs{};
    bool painted = false;
};
PictureKept picture;

// The runs of an open screen's edge that lead out: along the band's inner
// line, where the terrain holds no wall or water. Worked out once for each
// terrain picture.
struct Openings {
    std::uint64_t version = 0;
    std::array<std::vector<std::pair<int, int>>, 4> runs;  // by direction, first and last pixel
};
Openings openings;

bool Across(int dir) { return dir == kNorth || dir == kSouth; }  // the band runs along x

const std::vector<std::pair<int, int>>& OpenRuns(const ExitBand& e) {
    const TerrainFooting& footing = TerrainFooting::Now();
    if (openings.version != footing.TerrainVersion()) {
        openings.version = footing.TerrainVersion();
        for (const ExitBand& band : kExitBands) {
            const int x1 = At(band.x1), y1 = At(band.y1), x2 = At(band.x2), y2 = At(band.y2);
            const bool across = Across(band.dir);
            const int from = across ? x1 : y1, to = across ? x2 : y2;
            const int inner = band.dir == kNorth ? y2 : band.dir == kSouth ? y1 : band.dir == kEast ? x1 : x2;
            auto& runs = openings.runs[static_cast<std::size_t>(band.dir - kNorth)];
            runs.clear();
            int runStart = from;
            for (int at = from; at <= to + 1; ++at) {
                const bool held = at > to || (across ? footing.TerrainHolds(at, inner) : footing.TerrainHolds(inner, at));
                if (!held) continue;
                if (runStart <= at - 1) runs.emplace_back(runStart, at - 1);
                runStart = at + 1;
            }
        }
    }
    return openings.runs[static_cast<std::size_t>(e.dir - kNorth)];
}

// An exit band leads out only through the edge cells that are open: where
// the terrain puts a wall or water on its inner edge (an edge cell of trees,
// a rock), the band is left out and the wall holds the hero to the page.
void PaintExitBand(const ExitBand& e) {
    const int x1 = At(e.x1), y1 = At(e.y1), x2 = At(e.x2), y2 = At(e.y2);
    for (const auto& [first, last] : OpenRuns(e)) {
        if (Across(e.dir)) FillBox(first, y1, last, y2, ExitColour(e.dir));
        else FillBox(x1, first, x2, last, ExitColour(e.dir));
    }
}

}  // namespace

bool EdgeOpensAt(int Dir, float X, float Y) {
    const int zoneType = CurrentZone.ZoneType;
    if (zoneType != kZoneOverworld && zoneType != kZoneDark && zoneType != kZoneShop) return true;
    for (const ExitBand& e : kExitBands) {
        if (e.dir != Dir) continue;
        const int at = static_cast<int>(std::nearbyint(Across(Dir) ? X : Y));
        for (const auto& [first, last] : OpenRuns(e))
            if (at >= first && at <= last) return true;
        return false;
    }
    return false;
}

void DrawTileCollision() { PaintTiles(true); }

bool TerrainPictureChanged() { return !picture.painted || !(picture.inputs == CurrentPictureInputs()); }

std::vector<std::pair<PixelBox, bool>> DungeonDoorBoxes() {
    std::vector<std::pair<PixelBox, bool>> boxes;
    if (CurrentZone.ZoneType != kZoneDungeonRoom) return boxes;
    ForEachDoorBox([&](const Box& b, Colour c) {
        boxes.push_back({{std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)},
                         Collide::HoldsHero(c)});
    });
    return boxes;
}

void PaintTerrainPicture(Handle Into) {
    pictureTarget = Into;
    PaintTiles(false);
    DrawTriggerCollision();
    pictureTarget = 0;
    picture.inputs = CurrentPictureInputs();
    picture.painted = true;
}

void DrawDoorCollision() {
    ImageSetDest(CollisionImage);
    switch (CurrentZone.ZoneType) {
        case kZoneOverworld:
        case kZoneDark:
        case kZoneShop:
            for (const ExitBand& e : kExitBands)
                if (HasExit(CurrentZone.*e.exit)) PaintExitBand(e);
            break;
        case kZoneDungeonRoom: ForEachDoorBox([](const Box& b, Colour c) { FillBox(b, c); }); break;
        default:  // a full-image room's exits are its triggers
            break;
    }
}

void UpdateFrame() {
    // Nothing draws on the debug layer at level 0, and it is not shown then.
    if (Game.DebugLevel != 0) ClearLayer(DebugImage, true);
    ClearLayer(SpriteLayer, true);

    PaintTerrain();  // every pixel of the collision image
    ForgetFixedBoxes();  // the fixed objects paint theirs anew

    // Hurt, rafting or holding an item up, the hero leaves no body to touch.
    if (Player.IsHurt == 0 && Player.OnRaft == 0 && Player.Invincible <= 1 && Player.Frame <= 3) DrawPlayer();
    UpdateSpecials();
    if (Game.BlockToDraw != 0) DrawMovedBlock();
    constexpr int kBombSlot = 3, kBombItem = 2;
    if (Weapons(kBombSlot).Active == 1 && Player.SecondarySelected == kBombItem) UpdateBomb();
    UpdateSprites();
    DrawDoorCollision();  // over whatever the sprites left in the gaps
    if (Player.Invincible <= 1) HandlePlayerContact();
    UpdatePlayerSword();
    DrawPlayerImage(SpriteLayer);
    UpdateProjectiles();  // last: projectiles see every other painter
    Handling.step.reset();  // the key's step is this pass's alone
}
