#include "objects/scenery/Block.h"

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Terrain.h"
#include "core/TerrainFooting.h"
#include "sprites/CodeMatch.h"
#include "world/Environment.h"

void InitBlock(Special& s, int, const SpawnArgs& a) {
    s.MaxCount = 15;  // frames of pushing before it slides
    s.Speed = 1.0f;
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kAtRest = 0;
constexpr int16 kStarting = 1;
constexpr int16 kSliding = 2;
constexpr int16 kArrived = 3;
constexpr int16 kSpent = 4;

constexpr int kProbeGap = 5;  // how far beyond the block's edge a push is felt
const Colour kProbeMark = ColorRgb(255, 0, 255);

bool IsBlock(const Special& s) { return s.Active == 1 && CodeMatches(LastFour("Bloc"), s.Name.View()); }

// The slide: its length is one cell along its axis, in whole pixels.
void StartSlide(Special& b) {
    b.Stage = kSliding;
    const bool vertical = IsVertical(b.Direction);
    b.Counter = ToInt16(vertical ? Game.TileHeight : Game.TileWidth);
    switch (b.Direction) {
        case kNorth: b.MoveY = -b.Speed; break;
        case kEast: b.MoveX = b.Speed; break;
        case kSouth: b.MoveY = b.Speed; break;
        case kWest: b.MoveX = -b.Speed; break;
        default: break;
    }
}

void Slide(Special& b) {
    b.XPos += b.MoveX;
    b.YPos += b.MoveY;
    b.Counter = static_cast<int16>(b.Counter - 1);
    if (b.Counter == 0) b.Stage = kArrived;
}

// The block that slides again comes to rest; the other one has done its work
// for this visit: the doors open and the hidden stairs show.
void Arrive(Special& b) {
    if (b.Name == "SBloc") {
        b.Stage = kAtRest;
        b.MoveX = 0;
        b.MoveY = 0;
        return;
    }
    b.Stage = kSpent;
    CheckLockdown(1);
    Game.ShowStairs = 1;
}

// A cell of the room's first or last row or column. The block that slides
// again and again holds a switch that keeps the room open only while it rests
// there; pushed against the room's wall it could never be pushed back (the
// hero cannot stand between it and the wall), and a room that opens by no
// other means would keep the hero shut in for good.
bool AlongTheWalls(float x, float y) {
    const TerrainCell at = TerrainCellAt(x, y);
    return at.col <= 1 || at.row <= 1 || at.col >= CurrentZone.SpriteLimitX || at.row >= CurrentZone.SpriteLimitY;
}

// A block under way is no ground's wall yet: only one that stands is kept for the footing.
void PaintBox(const Special& b, int Index) {
    const float x1 = b.XPos - b.HalfWidth + 1, y1 = b.YPos - b.HalfHeight + 1;
    const float x2 = b.XPos + b.HalfWidth - 1, y2 = b.YPos + b.HalfHeight - 1;
    const Colour wall = ColorRgb(Collide::Wall, 0, Index);
    if (b.Stage == kSliding) {
        ImageSetDest(CollisionImage);
        DrawLine(x1, y1, x2, y2, wall, LineMode::BoxFill);
    } else {
        PaintFixedBox(x1, y1, x2, y2, wall);
    }
}

}  // namespace

void UpdateBlock(int Index) {
    Special& b = Specials(Index);
    switch (b.Stage) {
        case kAtRest:
            if (IsRoomCleared() == 1) PushBlock(Index);
            if (b.Counter == b.MaxCount) b.Stage = kStarting;
            break;
        case kStarting: StartSlide(b); break;
        case kSliding: Slide(b); break;
        case kArrived: Arrive(b); break;
        case kSpent: break;
        default: break;
    }
    Game.BlockToDraw = static_cast<int16>(Index);
    PaintBox(b, Index);
}

PushSpot PushFelt(const Special& b, int side) {
    const float hw = Game.TileWidth / 2 - 1, hh = Game.TileHeight / 2 - 1;
    switch (side) {
        case kNorth: return {b.XPos, b.YPos - hh - kProbeGap};
        case kEast: return {b.XPos + hw + kProbeGap, b.YPos};
        case kSouth: return {b.XPos, b.YPos + hh + kProbeGap};
        default: return {b.XPos - hw - kProbeGap, b.YPos};
    }
}

void PushBlock(int Index) {
    Special& b = Specials(Index);
    ImageSetSource(CollisionImage);
    const float hw = Game.TileWidth / 2 - 1, hh = Game.TileHeight / 2 - 1;
    const float x = b.XPos, y = b.YPos;

    // Where the hero would press, and the cell the block would then go into.
    struct Side {
        PushSpot probe;
        float tx, ty;  // inside the neighbouring cell on the far side
        int16 way;
    };
    const Side sides[] = {
        {PushFelt(b, kNorth), x, y + 2 * hh, kSouth},
        {PushFelt(b, kEast), x - 2 * hw, y, kWest},
        {PushFelt(b, kSouth), x, y - 2 * hh, kNorth},
        {PushFelt(b, kWest), x + 2 * hw, y, kEast},
    };
    Colour touched[4];
    for (int i = 0; i < 4; ++i) touched[i] = PixelRead(sides[i].probe.x, sides[i].probe.y);
    if (Game.DebugLevel != 0) {
        ImageSetDest(DebugImage);
        for (const Side& s : sides) DrawCircle(s.probe.x, s.probe.y, 5, kProbeMark);
        ImageSetDest(SpriteLayer);
    }

    for (int i = 0; i < 4; ++i) {
        if (ColorGreen(touched[i]) != Collide::HeroGreen) continue;
        if (ColorRed(PixelRead(sides[i].tx, sides[i].ty)) != Collide::Wall &&
            (b.Name != "SBloc" || !AlongTheWalls(sides[i].tx, sides[i].ty))) {
            b.Counter = static_cast<int16>(b.Counter + 1);
            b.Direction = sides[i].way;
        }
        return;
    }
}

void DrawMovedBlock() {
    const int palette = CurrentZone.SubType;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Special& b = Specials(i);
        if (!IsBlock(b)) continue;
        ImagePut(DungeonTiles(b.Frame, palette), SpriteLayer, b.XPos - b.HalfWidth + 1, b.YPos - b.HalfHeight + 1,
                 b.XPos + b.HalfWidth - 1, b.YPos + b.HalfHeight - 1);
    }
    Game.BlockToDraw = 0;
}
