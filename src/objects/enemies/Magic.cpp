#include "objects/enemies/Magic.h"

#include "platform.h"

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
