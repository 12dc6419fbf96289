// The raft ride. The hero glides 3 pixels a pass while his leading probe reads
// the dock and half his size in passes beyond it, then lands. Where the ride
// goes is settled when it starts: along the line of docks he faces, to dry
// ground past its far end. A dock he faces any other way (along the shore at
// a line's end, or with water past the line) is the water's edge, so no ride
// runs him into a bank; and whatever the glide left him at, he lands in the
// middle of that ground, clear of the shore.
#include "objects/player/Raft.h"

#include <optional>

#include "core/Collide.h"
#include "core/Engine.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Terrain.h"
#include "objects/player/Footing.h"
#include "sound/Audio.h"
#include "sprites/Kinds.h"
#include "sprites/Probes.h"
#include "world/Maps.h"

namespace {

constexpr float kRaftGlide = 3;  // pixels a pass
// A ride is held on its line by whatever walls it meets; after this many he
// is put back where he boarded, and no ride starts again until the dock has
// left his probes (he turned or stepped away).
constexpr int kRideWalls = 16;

using Course = RaftCourse;

bool IsDockCell(TerrainCell c) {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Special& s = Specials(i);
        if (s.Active != 1 || !KindOf(s).raftDock) continue;
        const TerrainCell at = TerrainCellAt(s.XPos, s.YPos);
        if (at.col == c.col && at.row == c.row) return true;
    }
    return false;
}

// A cell of the zone that paints nothing: ground, sand, a bridge, a dock's end.
bool IsDryGround(TerrainCell c) {
    if (c.col < 1 || c.row < 1 || c.col > CurrentZone.SpriteLimitX || c.row > CurrentZone.SpriteLimitY) return false;
    if (IsDockCell(c)) return false;
    const int cell = SpawnMatrix(c.col, c.row);
    return cell <= Game.TileBase || TerrainOf(CurrentZone.ZoneType, cell - Game.TileBase) == TerrainPaint::Nothing;
}

TerrainCell Beyond(TerrainCell c, int direction) {
    constexpr int kCol[] = {0, 1, 0, -1}, kRow[] = {-1, 0, 1, 0};
    return {c.col + kCol[direction - kNorth], c.row + kRow[direction - kNorth]};
}

// The course of a ride from the dock under Colour1, the probe that steers it:
// the docks he faces, one after another, and dry ground past the last.
std::optional<Course> CourseFrom(const ContactSamples& Samples) {
    if (ColorRed(Samples.Colour1) != Collide::Dock || !IsDirection(Player.Direction)) return std::nullopt;
    const int slot = LiveSpecialSlot(Samples.Colour1);
    if (slot == 0 || !KindOf(Specials(slot)).raftDock) return std::nullopt;
    TerrainCell at = TerrainCellAt(Specials(slot).XPos, Specials(slot).YPos);
    do at = Beyond(at, Player.Direction);
    while (IsDockCell(at));
    if (!IsDryGround(at)) return std::nullopt;
    return Course{Player.Direction, Game.ZoneName, Player.XPos, Player.YPos, CellCentreX(at.col), CellCentreY(at.row)};
}

const Course* CourseHere() { return Handling.ride && Handling.ride->zone == Game.ZoneName ? &*Handling.ride : nullptr; }

void StartRide(const Course& c) {
    Handling.ride = c;
    Handling.rideWalls = 0;
    Player.OnRaft = 1;
    Player.SecondaryAttacking = 1;
    Player.MovementEnabled = 0;
    Player.Frame = 1;
    Player.AnimationEnabled = 0;
    Player.PrimaryAttacking = 0;
    Player.Counter = 0;
    Game.InputLock = 1;
    Game.AttackLatch = 1;
    PlaySound("Secret", -1);
}

// Ends the ride with him at (x, y) when it is still in its zone.
void EndRideAt(float Course::*x, float Course::*y) {
    if (const Course* c = CourseHere()) {
        Player.XPos = c->*x;
        Player.YPos = c->*y;
    }
    EndRide();
}

}  // namespace

void EndRide() {
    Handling.ride.reset();
    Handling.rideWalls = 0;
    Player.OnRaft = 0;
    Player.SecondaryAttacking = 0;
    Player.MovementEnabled = 1;
    Player.AnimationEnabled = 1;
    Player.Counter = 0;
    Game.InputLock = 0;
    OpenAttackLatch();
    // A ride ended off its course (another zone, a death) may leave him on the water.
    SettleHero();
    SettleHeroWhenPainted();
}

void RideRaft(const ContactSamples& Samples) {
    const bool onDock = ColorRed(Samples.Colour1) == Collide::Dock;
    if (Player.OnRaft == 0) {
        // Without a raft, or facing a dock off its line, the dock is the edge of the water.
        const std::optional<Course> c =
            Player.HaveRaft == 1 && !Handling.rideRefused ? CourseFrom(Samples) : std::nullopt;
        if (!c) {
            UndoStep();
            return;
        }
        StartRide(*c);
    } else if (Player.OnRaft == 1 && onDock) {
        MoveAhead(kRaftGlide);
    } else if (Player.OnRaft == 1) {
        // Past the dock he glides on for half his size in passes, then lands.
        Player.Counter = static_cast<int16>(Player.Counter + 1);
        if (Player.Counter > Player.SpriteSize / 2.0f) Player.OnRaft = 2;
        MoveAhead(kRaftGlide);
    } else {
        EndRideAt(&Course::toX, &Course::toY);  // arriving (2); a value no ride leaves ends the ride too
    }
}

void HoldRide() {
    if (Player.OnRaft == 0) return;
    Game.InputLock = 1;
    Player.MovementEnabled = 0;
    if (const Course* c = CourseHere()) Player.Direction = static_cast<int16>(c->direction);
}

void RideMetWall() {
    if (++Handling.rideWalls < kRideWalls) return;
    EndRideAt(&Course::fromX, &Course::fromY);
    Handling.rideRefused = true;
}

void ForgetHeldRide(const ContactSamples& Samples) {
    if (!Samples.Either(Collide::Dock)) Handling.rideRefused = false;
}
