#include "objects/enemies/Magic.h"

#include "core/Global.h"
#include "core/Objects.h"
#include "objects/enemies/Shots.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hits.h"

void InitMagic(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    p.Damage = 4;
    p.Size = HeroSize();
    p.ShieldClass = 1;  // only the magic shield stops it
    p.Stage = 0;
    p.Speed = 8;
    p.FromPlayer = ToInt16(a.Master);
    StepFromDirection(p, a.Direction);
}

void UpdateMagic(int Index) {
    Projectile& bolt = Projectiles(Index);
    if (bolt.Stage == 0) {
        PlaySound("Magic", -1);
        bolt.Stage = 1;
    }
    bolt.XPos += bolt.MoveX;
    bolt.YPos += bolt.MoveY;
    // The bolt is big: it goes two and a half sizes short of the page edge.
    const auto margin = static_cast<float>(2.5 * bolt.Size);
    if (ShotLeftField(bolt.XPos, bolt.YPos, margin)) RemoveProjectile(Index);
    if (bolt.Active == 1) CheckProjectileHit(Index);
    // A removed bolt has no direction and so no picture: it is not drawn.
    const bool shown = bolt.Active == 1 && bolt.Direction >= 1 && bolt.Direction <= 4;
    PutRecoloured(shown ? MagicImages(bolt.Direction) : Handle{}, ColorRgb(0, 0, 168), bolt.XPos, bolt.YPos,
                  bolt.Size, shown);
}
