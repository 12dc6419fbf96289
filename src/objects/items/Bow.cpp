// The bow and the arrows of the hero and of the goblins. Each of the hero's
// shots costs one unit of money, charged through the money counter.
#include "objects/items/Bow.h"

#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "sound/Audio.h"
#include "sprites/Hits.h"
#include "sprites/SpawnSprite.h"

namespace {

// An arrow may fly this far into the border before it goes.
constexpr float kEdgeMargin = 20;
constexpr float kStatusBarBottom = 200;

bool LeftThePlayField(const Projectile& arrow) {
    return arrow.XPos < Game.FieldLeft - kEdgeMargin || arrow.XPos < 0 ||
           arrow.XPos > Game.FieldRight + kEdgeMargin || arrow.XPos > Game.ScreenWidth ||
           arrow.YPos < Game.FieldTop - kEdgeMargin || arrow.YPos < kStatusBarBottom ||
           arrow.YPos > Game.FieldBottom + kEdgeMargin || arrow.YPos > Game.ScreenHeight;
}

// The point lies on the page: off the page there is nothing to hit (a read
// there would look like a shield and stop the arrow with a clang).
bool OnThePage(const Projectile& arrow) {
    const int x = ToInt32(arrow.XPos);
    const int y = ToInt32(arrow.YPos);
    return x >= 0 && y >= 0 && x < Game.ScreenWidth && y < Game.ScreenHeight;
}

}  // namespace

void UseBow() {
    // Money still being counted off for earlier shots is spent already.
    if (Player.Zirels + Game.CashPending <= 0) return;
    SpawnSprite(Player.HaveSilverArrow == 1 ? "BArro" : "RArro", Player.XPos, Player.YPos, Player.Direction, 0, 0, 1);
    Game.CashPending = static_cast<int16>(Game.CashPending - 1);
    PlaySound("Boomerang", -1);
    Player.PrimaryAttacking = 0;
    Player.SecondaryAttacking = 1;
}

void UpdateArrow(int Index) {
    Projectile& arrow = Projectiles(Index);
    arrow.XPos += arrow.MoveX;
    arrow.YPos += arrow.MoveY;
    if (LeftThePlayField(arrow)) {
        RemoveProjectile(Index);
        return;
    }
    if (OnThePage(arrow)) CheckProjectileHit(Index);
    if (arrow.Active != 1) return;
    const float s = arrow.Size;
    if (IsVertical(arrow.Direction)) {
        PutItemImage(ArrowImages(arrow.Direction, arrow.Frame), arrow.XPos - s, arrow.YPos - 4 * s, arrow.XPos + s,
                     arrow.YPos + 4 * s);
    } else {
        PutItemImage(ArrowImages(arrow.Direction, arrow.Frame), arrow.XPos - 4 * s, arrow.YPos - s,
                     arrow.XPos + 4 * s, arrow.YPos + s);
    }
}

// ---------------------------------------------------------------- start values

void InitArrow(Projectile& p, int, const SpawnArgs& a) {
    AimShot(p, a);
    if (a.Name == "RArro") p.Damage = 2;
    if (a.Name == "BArro") p.Damage = 4;
    p.Size = 6;
    p.ShieldClass = 0;
    p.FromPlayer = ToInt16(a.Master);
    p.Speed = 8;
    StepFromDirection(p, a.Direction);
    // The picture set by the first letter: plain, red, or blue (silver).
    switch (p.Name.chars[0]) {
        case 'G': p.Frame = 1; break;
        case 'R': p.Frame = 2; break;
        case 'B': p.Frame = 3; break;
        default: break;
    }
}
