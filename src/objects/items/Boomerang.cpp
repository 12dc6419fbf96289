// The boomerang of the hero and of the throwing enemies: it flies out, turns
// at the end of its range, at the edge band or on a hit, and comes back. The
// hero's homes in on him and is caught; an enemy's retraces its path.
#include "objects/items/Boomerang.h"

#include <cmath>

#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"
#include "sprites/Hits.h"
#include "sprites/SpawnSprite.h"

namespace {

enum BoomerangStage : int16 { Out = 1, Turn = 2, Back = 3 };
constexpr float kEdgeMargin = 20;
constexpr float kStatusBarBottom = 200;
constexpr int16 kWoodenRange = 50;

bool PastTheEdgeBand(const Projectile& b) {
    return b.XPos < Game.FieldLeft - kEdgeMargin || b.XPos < 0 || b.XPos > Game.FieldRight + kEdgeMargin ||
           b.XPos > Game.ScreenWidth || b.YPos < Game.FieldTop - kEdgeMargin || b.YPos < kStatusBarBottom ||
           b.YPos > Game.FieldBottom + kEdgeMargin || b.YPos > Game.ScreenHeight;
}

void TurnAround(Projectile& b) {
    switch (b.Direction) {
        case kNorth: b.MoveY = -b.MoveY; b.Direction = kSouth; break;
        case kSouth: b.MoveY = -b.MoveY; b.Direction = kNorth; break;
        case kEast: b.MoveX = -b.MoveX; b.Direction = kWest; break;
        default: b.MoveX = -b.MoveX; b.Direction = kEast; break;
    }
    b.Stage = Back;
}

// The thrower waits until its boomerang is gone.
void ReleaseThrower(float thrower) {
    const int slot = ToInt16(thrower);
    if (slot >= 1 && slot <= kSlots) Sprites(slot).Paused = 0;
}

// Returns false when the boomerang is gone.
bool FlyBack(int Index, Projectile& b) {
    if (b.FromPlayer != 1) {
        b.Counter = static_cast<int16>(b.Counter - 1);
        if (b.Counter == 0) {
            const float thrower = b.MobControl;
            RemoveProjectile(Index);
            ReleaseThrower(thrower);
            return false;
        }
        return true;
    }
    const float dy = Player.YPos - b.YPos;
    const float dx = Player.XPos - b.XPos;
    const float distance = std::sqrt(dy * dy + dx * dx);
    // Right on the hero's centre it has come home: caught.
    if (distance == 0) {
        RemoveProjectile(Index);
        return false;
    }
    b.MoveY = b.Speed * dy / distance;
    b.MoveX = b.Speed * dx / distance;
    return true;
}

void Spin(Projectile& b) {
    b.AnimationDelay = static_cast<int16>(b.AnimationDelay + 1);
    if (b.AnimationDelay != b.MaxDelay) return;
    b.AnimationDelay = 0;
    b.Frame = static_cast<int16>(b.Frame + 1);
    if (b.Frame == 9) b.Frame = 1;
    // Only the hero's own boomerang whirs and ends his attack pose; the zone's
    // ambient loop plays on.
    if (b.FromPlayer != 1) return;
    if (b.Frame == 1 || b.Frame == 5) PlaySound("Boomerang", -1);
    if (Player.PrimaryAttacking == 1) Player.PrimaryAttacking = 0;
}

}  // namespace

void UseBoomerang() {
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 1;
    SpawnSprite(Player.HaveBoomerang == 2 ? "BBoom" : "RBoom", Player.XPos, Player.YPos, Player.Direction, 0, 0, 1);
}

void UpdateBoomerang(int Index) {
    Projectile& b = Projectiles(Index);
    switch (b.Stage) {
        case Out:
            b.Counter = static_cast<int16>(b.Counter + 1);
            if (PastTheEdgeBand(b)) b.Stage = Turn;
            if (b.Name == "RBoom" && b.Counter == kWoodenRange) b.Stage = Turn;
            break;
        case Turn:
            TurnAround(b);
            break;
        case Back:
            if (!FlyBack(Index, b)) return;
            break;
        default:
            break;
    }
    b.XPos += b.MoveX;
    b.YPos += b.MoveY;
    CheckProjectileHit(Index);
    if (b.Active != 1) return;
    Spin(b);
    PutItemImage(BoomerangImages(b.Frame, b.Name == "RBoom" ? 1 : 2), b.XPos - b.Size, b.YPos - b.Size,
                 b.XPos + b.Size, b.YPos + b.Size);
}

// ---------------------------------------------------------------- start values

void InitBoomerang(Projectile& p, int slot, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = a.Name == "BBoom" ? 2 : 1;
    p.Size = 10;
    p.FlightLength = 50;
    // The thrower's slot (0 for the hero): the boomerang flies back to it,
    // and the thrower knows its boomerang by this slot.
    p.MobControl = a.Value;
    const int thrower = ToInt16(a.Value);
    if (thrower >= 0 && thrower <= Game.SlotCount) Sprites(thrower).BoomerangSlot = static_cast<int16>(slot);
    p.Counter = 0;
    p.MaxDelay = 3;
    p.ShieldClass = 0;
    p.Stage = 1;  // flying out
    p.Frame = 1;
    p.FromPlayer = ToInt16(a.Master);
    p.Speed = 6;
    StepFromDirection(p, a.Direction);
}
