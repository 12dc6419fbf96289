#include "objects/enemies/Qarnel.h"

#include "objects/enemies/EnemyStart.h"
#include "core/Global.h"
#include "objects/enemies/Shooter.h"
#include "objects/enemies/Shots.h"
#include "platform.h"

namespace {

// clang-format off
constexpr WalkerStart kQarnels[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"RQarn", 2.0f,  30,   50,    10,    0,    1,     0,  HeroSized(), 4.0f, 4,  4,    0,     0,   0,   0},
    WalkerStart{"BQarn", 2.0f,  30,   50,    10,    0,    3,     0,  HeroSized(), 8.0f, 6,  2,    0,     0,   0,   0},
    WalkerStart{"*Qarn", 0.0f,  30,   50,    10,    0,    0,     0,  HeroSized(), 0.0f, 0,  0,    0,     0,   0,   0},
};
// clang-format on

}  // namespace

void InitQarnel(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kQarnels, "*Qarn");
    StepFromDirection(s);
}

void InitSwordBeam(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = ToInt16(a.Direction);
    if (a.Name == "RSwor") p.Damage = 2;
    if (a.Name == "BSwor") p.Damage = 4;
    p.Size = 12;
    p.ShieldClass = 1;  // only the magic shield stops a beam
    p.Speed = 10;
    StepFromDirection(p, a.Direction);
}

// ---------------------------------------------------------------- per frame

void UpdateQarnel(int Index) {
    // A Qarnel throws a beam in every pause.
    static const ShooterKind red{QarnelImages, ColorRgb(248, 56, 0), true, 100, false, WalkLeg,
                                 [](int i) { FireAhead(i, "RSwor"); }};
    static const ShooterKind blue{QarnelImages, ColorRgb(0, 0, 188), true, 100, false, WalkLeg,
                                  [](int i) { FireAhead(i, "BSwor"); }};
    RunShooterStep(Index, Sprites(Index).Name == "RQarn" ? red : blue);
}

void UpdateQarnelShot(int Index) {
    if (!FlyStraightShot(Index)) return;
    Projectile& p = Projectiles(Index);
    int blade = 2;  // the blue beam keeps one blade; the red one shows the four in turn
    if (!(p.Name == "BSwor")) {
        p.Frame = static_cast<int16>(p.Frame >= 4 ? 1 : p.Frame + 1);
        blade = p.Frame;
    }
    const Handle image = SwordImages(p.Direction, blade);
    if (p.Direction == 1 || p.Direction == 3) {
        ImagePut(image, SpriteLayer, p.XPos - 12, p.YPos - 20, p.XPos + 12, p.YPos + 25);
    } else {
        ImagePut(image, SpriteLayer, p.XPos - 25, p.YPos - 10, p.XPos + 20, p.YPos + 10);
    }
}
