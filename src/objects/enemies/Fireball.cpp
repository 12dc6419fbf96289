#include "objects/enemies/Fireball.h"

#include <array>
#include <cmath>
#include <string>

#include "core/Global.h"
#include "core/Objects.h"
#include "objects/enemies/Shots.h"
#include "sprites/Hits.h"
#include "platform.h"

void SpawnFireballFan(const SpawnArgs& a) {
    // Three fireballs from one point; the aimed step each adds on its first
    // frame fans the outer two out by these small vertical steps.
    constexpr std::array<float, 3> kFanStep = {-1.0f, 0.0f, 1.0f};
    int slot = 0;
    for (float step : kFanStep) {
        slot = static_cast<int>(FindFreeProjectile(0));
        Projectile& p = Projectiles(slot);
        p = Projectile{};
        p.Active = 1;
        p.Stage = 0;
        p.Damage = 1;
        p.Size = 12;
        p.Name = "FireB";
        p.XPos = a.X;
        p.YPos = a.Y;
        p.ShieldClass = 1;
        p.Speed = 6;
        p.MoveY = step;
    }
    LogWeapon("World -> Spawning " + std::string(a.Name) + " facing direction:" +
              StringFromInt16(Projectiles(slot).Direction));
}

void InitFireball(Projectile& p, int, const SpawnArgs&) {
    p.Stage = 0;  // the first frame aims it at the hero
    p.Damage = 1;
    p.Size = 12;
    p.ShieldClass = 1;
    p.Speed = 6;
}

void UpdateFireball(int Index) {
    Projectile& ball = Projectiles(Index);
    if (ball.Stage == 0) {
        ball.Stage = 1;
        const float dY = Player.YPos - ball.YPos;
        const float dX = Player.XPos - ball.XPos;
        const auto dist = static_cast<float>(std::sqrt(static_cast<long double>(dY) * dY + static_cast<long double>(dX) * dX));
        if (dist > 0) {
            ball.MoveY += ball.Speed * (dY / dist);
            ball.MoveX += ball.Speed * (dX / dist);
        } else {
            // Launched right on the hero: no direction to aim at, so it drops
            // straight down rather than hanging there.
            ball.MoveY += ball.Speed;
        }
    }
    ball.XPos += ball.MoveX;
    ball.YPos += ball.MoveY;
    if (ShotLeftField(ball.XPos, ball.YPos)) RemoveProjectile(Index);
    if (ball.Active == 1) CheckProjectileHit(Index);
    PutRecoloured(FireballImage, ColorRgb(248, 56, 0), ball.XPos, ball.YPos, ball.Size, ball.Active == 1);
}
