// The terrain branches of the hero's contact chain.
#include "objects/player/Contact.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Engine.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Terrain.h"
#include "core/TerrainFooting.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "objects/player/Footing.h"
#include "objects/player/Raft.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Environment.h"
#include "world/Maps.h"

namespace {


// ---------------------------------------------------------------- directions

// One pixel step in each facing direction, north to west.
struct Step {
    float dx, dy;
};
constexpr std::array<Step, 4> kAhead = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// The step for Direction, or none for a value that is no direction.
Step AheadOf(int direction) {
    if (!IsDirection(direction)) return {0, 0};
    return kAhead[static_cast<std::size_t>(direction - kNorth)];
}

// ---------------------------------------------------------------- zone names

std::string Extension() { return Game.MapExtension.Trimmed(); }

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A zone path's bare name: without a leading "World\" and a trailing extension.
std::string BareZoneName(std::string path) {
    constexpr std::string_view kFolder = "World\\";
    if (path.starts_with(kFolder)) path.erase(0, kFolder.size());
    const std::string ext = Extension();
    if (!ext.empty() && path.ends_with(ext)) path.erase(path.size() - ext.size());
    return path;
}

void SpawnZoneObjects() { SpawnZoneSprites(IsZoneCleared()); }

// Leaving with no hostile sprite left lists the zone as cleared.
void NoteClearedRoom() {
    if (IsRoomCleared() == 1) AddClearedZone();
}

// ---------------------------------------------------------------- exits

struct ExitSide {
    int dir;
    FixedText<8> Zone::*exit;
};
constexpr std::array<ExitSide, 4> kExits = {{
    {kNorth, &Zone::ExitNorth},
    {kEast, &Zone::ExitEast},
    {kSouth, &Zone::ExitSouth},
    {kWest, &Zone::ExitWest},
}};

// Back out of a secret zone to where the hero came from, fading.
void ReturnFromSecretZone() {
    std::string back = TrimmedRight(ReturnZone);
    ChangeZone(back, kFadeReload);
    Game.ZoneName = BareZoneName(ReturnZone);
    SpawnZoneObjects();
    ReturnZone = kNoZone;
    PlayMusic(CurrentZone.BGM);
}

// A neighbour of the same type scrolls in; a zone of another type is reached
// by stairs, or by a fade from a full-image room. A scroll into or out of a
// blackout zone then darkens or lights the screen.
void EnterNeighbour(int dir, const std::string& name) {
    std::string path = name + Extension();
    LoadZone(path, 0);
    const int leaving = CurrentZone.ZoneType;
    if (leaving == NextZone.ZoneType) {
        ChangeZone(path, dir);
        if (Game.RoomUnlit == 0 && CurrentZone.BlackoutMap == 1) {
            std::string dark = name;
            ChangeZone(dark, kFadeOut);
            Game.RoomUnlit = 1;
        } else if (Game.RoomUnlit == 1 && CurrentZone.BlackoutMap == 0) {
            ChangeZone(path, kFadeIn);
            Game.RoomUnlit = 0;
        }
    } else {
        ChangeZone(path, leaving == kZoneFullImage ? kFadeReload : kStairs);
    }
    SpawnZoneObjects();
}

// An exit band leads on only when it names a zone; one that names none (a
// door band of a room whose exit is "NULL", or a way back with no zone to go
// back to) holds the hero like a wall instead of failing on a missing file.
bool LeadsSomewhere(const std::string& name) {
    if (name.ends_with(kReturnExit)) {
        const std::string back = TrimmedRight(ReturnZone);
        return back != kNoZone && IsZoneName(back);
    }
    return name != kNoZone;
}

void LeaveByExit(const ExitSide& side) {
    const std::string name = (CurrentZone.*side.exit).Trimmed();
    if (!LeadsSomewhere(name)) {
        UndoStep();
        return;
    }
    NoteClearedRoom();
    Game.ZoneName = CurrentZone.*side.exit;
    ClearAllObjects();
    if (name.ends_with(kReturnExit)) ReturnFromSecretZone();
    else EnterNeighbour(side.dir, name);
}

// The passages into the current zone's secret zone, by the blue part.
int PassageKind(int passage) {
    switch (passage) {
        case Collide::HoleBlue: return CurrentZone.ZoneType == kZoneDungeonRoom ? kFadeReload : kStairs;
        case Collide::EntranceBlue: return kFadeReload;
        default: return kLake;
    }
}

void EnterSecretZone(int passage) {
    const std::string secret = CurrentZone.SecretZone.Trimmed();
    if (secret == kNoZone) return;  // a hole that leads nowhere is only a picture
    NoteClearedRoom();
    ReturnZone = Game.ZoneName.Trimmed();
    Game.ZoneName = CurrentZone.SecretZone;
    ClearAllObjects();
    const int kind = PassageKind(passage);  // by the zone being left
    std::string path = secret + Extension();
    ChangeZone(path, kind);
    SpawnZoneObjects();
}

// ---------------------------------------------------------------- walls and doors

bool IsLockedDoor(Colour c) { return ColorRed(c) == Collide::Wall && ColorGreen(c) == Collide::LockedDoorGreen; }

// ---------------------------------------------------------------- the ladder

// A coordinate as the collision image rounds it: to the nearest pixel, halves to even.
int Pixel(float v) { return static_cast<int>(std::nearbyint(v)); }

// The grid index (column or row, from 1) of the cell a coordinate lies in,
// give or take the pixel two painted cells share.
int GridIndex(float at, float fieldStart, float tile) {
    return static_cast<int>(std::floor((at + 1 - fieldStart) / tile)) + 1;
}
float GridCentre(int index, float fieldStart, float tile) { return fieldStart + tile * (index - 1) + tile / 2 - 1; }

bool WaterCell(int col, int row) {
    if (col < 1 || row < 1 || col > CurrentZone.SpriteLimitX || row > CurrentZone.SpriteLimitY) return false;
    const int cell = SpawnMatrix(col, row);
    return cell > Game.TileBase && TerrainOf(CurrentZone.ZoneType, cell - Game.TileBase) == TerrainPaint::Water;
}

// Along a way east or west (eastWest) or north or south, in the sense sign:
// the column or row of the water cell whose painted box holds pixel (x, y),
// the one nearer the hero where two do; 0 for none.
int WaterAlong(int x, int y, bool eastWest, int sign) {
    const int col = GridIndex(static_cast<float>(x), Game.FieldLeft, Game.TileWidth);
    const int row = GridIndex(static_cast<float>(y), Game.FieldTop, Game.TileHeight);
    for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 1; ++j) {
            const int c = eastWest ? col + sign * k : col + j, r = eastWest ? row + j : row + sign * k;
            if (!WaterCell(c, r)) continue;
            const TerrainBox b = TerrainCellBox(c, r);
            if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return eastWest ? c : r;
        }
    }
    return 0;
}

struct LadderPlace {
    float x, y;
};

// Along his way the ladder lies over the first water his probe lines cross
// from his centre out to his leading edge, so that it reaches back to the
// ground he stands on: one laid a fixed reach ahead of him left a strip of
// water between it and that ground whenever he met the water off the grid,
// and he could not step back over it. Across his way it stays centred on him,
// so both probes run on it at any offset and a channel a cell wide is crossed
// wherever he meets it.
LadderPlace LadderAhead() {
    const Step s = AheadOf(Player.Direction);
    const bool eastWest = s.dx != 0;
    const int sign = static_cast<int>(s.dx + s.dy);
    const float along = eastWest ? Player.XPos : Player.YPos;
    const float across = eastWest ? Player.YPos : Player.XPos;
    const float start = eastWest ? Game.FieldLeft : Game.FieldTop;
    const float tile = eastWest ? Game.TileWidth : Game.TileHeight;
    const float probeSide = static_cast<float>(Player.SpriteSize - Player.CheckOffset);
    const int lanes[2] = {Pixel(across - probeSide), Pixel(across + probeSide)};
    const float edge = along + static_cast<float>(sign * Player.SpriteSize);

    int cell = 0;
    for (int p = Pixel(along);; p += sign) {
        for (int lane : lanes) {
            if (cell == 0) cell = eastWest ? WaterAlong(p, lane, true, sign) : WaterAlong(lane, p, false, sign);
        }
        if (cell != 0 || p == Pixel(edge)) break;
    }
    if (cell == 0) cell = GridIndex(edge, start, tile);  // water the terrain does not know of: where the probes read it
    const float centre = GridCentre(cell, start, tile);
    return eastWest ? LadderPlace{centre, Player.YPos} : LadderPlace{Player.XPos, centre};
}

}  // namespace

// ---------------------------------------------------------------- samples

bool ContactSamples::Either(int red) const { return ColorRed(Colour1) == red || ColorRed(Colour2) == red; }
bool ContactSamples::Both(int red) const { return ColorRed(Colour1) == red && ColorRed(Colour2) == red; }
bool ContactSamples::EitherAbove(int red) const { return ColorRed(Colour1) > red || ColorRed(Colour2) > red; }
Colour ContactSamples::Pick(int red) const { return ColorRed(Colour2) == red ? Colour2 : Colour1; }

// ---------------------------------------------------------------- branches

void TakeExit(const ContactSamples& Samples) {
    // A fallen hero, thrown or walked onto an exit while "GAME OVER" shows,
    // leaves nothing: he continues by the zone he fell in, and no zone spawns
    // its objects for nobody.
    if (Game.GameOver != 0) return;
    const int b = ColorBlue(Samples.Colour1);
    for (const ExitSide& side : kExits) {
        if (side.dir != b) continue;
        // A screen is left only through an open edge cell: whatever put him
        // in the edge's trees with his probes on the band beside them
        // brings him out instead.
        if (!EdgeOpensAt(side.dir, Player.XPos, Player.YPos)) SettleHero();
        else LeaveByExit(side);
        return;
    }
    if (b == Collide::HoleBlue || b == Collide::EntranceBlue || b == Collide::LakeStairsBlue) EnterSecretZone(b);
}

void MoveAhead(float Pixels) {
    const Step s = AheadOf(Player.Direction);
    Player.XPos += s.dx * Pixels;
    Player.YPos += s.dy * Pixels;
}

namespace {

// Whether the hero, stepped back from where he is, would have wall or water
// under his trailing probes: the points that would stop him walking that way.
bool WayBackHeld() {
    const Step s = AheadOf(Player.Direction);
    const float back = Player.MovementSpeed + static_cast<float>(Player.SpriteSize);
    const float side = static_cast<float>(Player.SpriteSize - Player.CheckOffset);
    const float x = Player.XPos - s.dx * back, y = Player.YPos - s.dy * back;
    const TerrainFooting& footing = TerrainFooting::Now();
    for (float across : {-side, side}) {
        const float px = x + s.dy * across, py = y + s.dx * across;
        if (footing.Holds(Pixel(px), Pixel(py))) return true;
    }
    return false;
}

// Whether a key's step of this pass put him where he is.
bool TookKeyStep() {
    return Handling.step && Handling.step->toX == Player.XPos && Handling.step->toY == Player.YPos;
}

}  // namespace

// A step a key made in this pass goes back to where he stood. A wall his
// probes reach while he stands, turns or strikes steps him back too, though
// he took no step into it: not where walking back would be stopped, which
// would carry him into the wall behind him, or out through a screen's edge of
// trees. The raft is held on the water by it, as ever.
void UndoStep() {
    if (TookKeyStep()) {
        Player.XPos = Handling.step->fromX;
        Player.YPos = Handling.step->fromY;
        Handling.step.reset();
        return;
    }
    if (Player.OnRaft == 0 && WayBackHeld()) return;
    MoveAhead(-Player.MovementSpeed);
}

void KeepKeyStepOnGround() {
    if (Player.OnRaft != 0 || !TookKeyStep()) return;
    if (HeroStandsAt(Player.XPos, Player.YPos) || !HeroStandsAt(Handling.step->fromX, Handling.step->fromY)) return;
    UndoStep();
}

void MeetWall(ContactSamples& Samples) {
    // Put inside the wall itself (his probes read it whichever way he faces),
    // a step back may carry him deeper in, and off the page, where every
    // probe reads wall, for good: he goes to the nearest ground instead.
    // A step a key made into it is only taken back.
    if (Player.OnRaft == 0 && !TookKeyStep() && !HeroStandsAt(Player.XPos, Player.YPos)) SettleHero();
    else UndoStep();
    if (Player.OnRaft != 0) RideMetWall();
    if (Player.Keys > 0 && IsLockedDoor(Samples.Colour1) && IsLockedDoor(Samples.Colour2))
        UnlockDoor(Samples.Colour1, Samples.Colour2);
}

void MeetWater() {
    if (Player.HaveLadder == 1 && Player.LadderPlaced == 0) {
        if (!IsDirection(Player.Direction)) return;
        const LadderPlace at = LadderAhead();
        Player.LadderPlaced = 1;
        SpawnSprite("Ladde", at.x, at.y, 0, 0, 0, 0);
        Handling.step.reset();  // the step onto the water stands: the ladder lies under it from the next pass
        return;
    }
    UndoStep();
}
