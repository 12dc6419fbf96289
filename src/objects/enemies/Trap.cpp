#include "objects/enemies/Trap.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Probes.h"

void InitTrap(Sprite& s, int, const SpawnArgs&) {
    // Not hostile: a trap never keeps a room from counting as cleared. It
    // records its home when it trips.
    s.Health = 1;
    s.Size = HeroSize();
    s.Speed = 6.0f;
    s.Damage = 1.0f;
}

// ---------------------------------------------------------------- per frame

namespace {

constexpr int16 kResting = 0;
constexpr int16 kDashing = 1;
constexpr int16 kTurning = 2;
constexpr int16 kSliding = 3;
constexpr int16 kHome = 4;

constexpr int kSlowDown = 3;  // the slide back is this many times slower than the dash

// The hero's centre strictly inside the trap's column or row band trips it,
// the column first; the trap sets out toward him.
void TripTest(Sprite& s) {
    const float hx = Player.XPos, hy = Player.YPos;
    const float x = s.XPos, y = s.YPos, size = s.Size;
    const bool inColumn = x - size < hx && hx < x + size;
    const bool inRow = y - size < hy && hy < y + size;
    if (inColumn && hy < y) {
        s.Direction = kNorth;
        s.MoveY = -s.Speed;
    } else if (inColumn && hy > y) {
        s.Direction = kSouth;
        s.MoveY = s.Speed;
    } else if (inRow && hx > x) {
        s.Direction = kEast;
        s.MoveX = s.Speed;
    } else if (inRow && hx < x) {
        s.Direction = kWest;
        s.MoveX = -s.Speed;
    } else {
        return;
    }
    s.Stage = kDashing;
    s.HomeX = x;
    s.HomeY = y;
}

// MaxCount counts the dash; the probe makes Counter equal to it when the
// leading edge meets a wall, another box or the hero.
void Dash(int Index) {
    Sprite& s = Sprites(Index);
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    s.MaxCount = static_cast<int16>(s.MaxCount + 1);
    CheckSpriteCollision(Index);
    if (s.Counter == s.MaxCount) s.Stage = kTurning;
}

// Back over the same distance: a third of the step for three times the frames.
void Turn(Sprite& s) {
    s.MoveX = -s.MoveX / kSlowDown;
    s.MoveY = -s.MoveY / kSlowDown;
    s.Stage = kSliding;
    s.Counter = static_cast<int16>(s.Counter * kSlowDown);
}

void Slide(Sprite& s) {
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    s.Counter = static_cast<int16>(s.Counter - 1);
    if (s.Counter <= 0) s.Stage = kHome;
}

// Exactly home, whatever the slide's fractions added up to.
void ArriveHome(Sprite& s) {
    s.XPos = s.HomeX;
    s.YPos = s.HomeY;
    s.MaxCount = 0;
    s.Counter = 0;
    s.Stage = kResting;
    s.MoveX = 0;
    s.MoveY = 0;
    s.Direction = 0;
}

}  // namespace

void UpdateTrap(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kResting: TripTest(s); break;
        case kDashing: Dash(Index); break;
        case kTurning: Turn(s); break;
        case kSliding: Slide(s); break;
        case kHome: ArriveHome(s); break;
        default: break;
    }
    PutEnemyImage(Index, TrapImage);
    PaintSpriteBox(Index, ColorRgb(Collide::Trap, 0, Index));
}
