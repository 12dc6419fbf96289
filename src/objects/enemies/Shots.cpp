#include "objects/enemies/Shots.h"

#include "core/Global.h"
#include "core/Objects.h"
#include "sprites/Hits.h"

namespace {
constexpr float kBeyond = 20;      // how far past the play field a shot still flies
constexpr float kStatusBarEnd = 200;
}  // namespace

bool ShotLeftField(float X, float Y) {
    return X < 0 || X < Game.FieldLeft - kBeyond || X > Game.ScreenWidth || X > Game.FieldRight + kBeyond ||
           Y < kStatusBarEnd || Y < Game.FieldTop - kBeyond || Y > Game.ScreenHeight ||
           Y > Game.FieldBottom + kBeyond;
}

bool FlyStraightShot(int Index) {
    Projectile& p = Projectiles(Index);
    p.XPos += p.MoveX;
    p.YPos += p.MoveY;
    if (ShotLeftField(p.XPos, p.YPos)) {
        RemoveProjectile(Index);
        return false;
    }
    CheckProjectileHit(Index);
    return p.Active == 1;
}
