#include "objects/enemies/Fireball.h"

#include <array>
#include <string>

#include "core/Global.h"
#include "core/Objects.h"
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
