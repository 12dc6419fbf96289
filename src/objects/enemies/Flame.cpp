#include "objects/enemies/Flame.h"

#include "platform.h"

void InitFlame(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = ToInt16(a.Direction);
    p.Damage = 1;
    p.Size = static_cast<int16>(HeroSize() - 3);
    p.Speed = 1;
    p.Frame = 1;
    p.AnimationDelay = 0;
    p.MaxDelay = 6;
    p.FromPlayer = ToInt16(a.Master);  // 1: the candle's or the book's flame, which travels first
    p.Counter = static_cast<int16>(2 * HeroSize());  // frames of travel, one tile
    p.Stage = 0;
    StepFromDirection(p, a.Direction);
}
