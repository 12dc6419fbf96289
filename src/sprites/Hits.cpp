// Hit tests of the projectiles: the candle's flame against the corners of its
// box, and every shot against the point under its centre, with the enemies'
// armour.
#include "sprites/Hits.h"

#include <array>
#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Loot.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "objects/player/Shield.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/Kinds.h"
#include "sprites/Probes.h"

namespace {

constexpr int kBoomerangStun = 70;
constexpr int kStunFlash = 16;
constexpr int kHurtFlashing = 10;

bool IsBoomerang(const Projectile& p) { return KindOf(p).boomerang; }

// Which of the hero's shots an enemy's armour lets through, by the red part
// of the colour the enemy paints. The Voskar (an ordinary enemy) also turns a shot
// that meets its face: see FacesShot.
enum class Pass { Any, Arrow, SilverArrow, None };
struct Armour {
    int red;
    Pass pass;
    const char* what;
};
constexpr std::array<Armour, 4> kArmour = {{
    {Collide::WeakPoint, Pass::Arrow, "the Yovex's weak point: arrows only"},
    {Collide::FinalBoss, Pass::SilverArrow, "the final boss: the silver arrow only"},
    {Collide::Enemy, Pass::Any, "ordinary enemies and snake segments"},
    {Collide::Armoured, Pass::None, "bodies no shot hurts, and reads outside the image"},
}};

bool ArmourStops(int red, const Projectile& shot) {
    for (const Armour& a : kArmour) {
        if (a.red != red) continue;
        switch (a.pass) {
            case Pass::Any: return false;
            case Pass::Arrow: return !KindOf(shot).arrow;
            case Pass::SilverArrow: return !KindOf(shot).silverArrow;
            case Pass::None: return true;
        }
    }
    return true;
}

// A shield face stops a shot flying straight at it.
bool FacesShot(const Sprite& enemy, const Projectile& shot) {
    return KindOf(enemy).shieldFace && shot.Direction == OppositeDirection(enemy.Direction) && shot.Direction != 0;
}

// A boomerang that ends on the hero frees its thrower at once: a pause
// still running ends, and the thrower sees its slot empty.
void RemoveShotOnHero(int index, const Projectile& shot) {
    const int thrower = ToInt16(shot.MobControl);
    if (IsBoomerang(shot) && thrower >= 1 && thrower <= kSlots && HoldsBoomerangOf(index, thrower)) Sprites(thrower).Paused = 0;
    RemoveProjectile(index);
}

// An enemy's shot meets the hero (the colour's blue part: the side it touched).
void HitHero(int index, Projectile& shot, Colour c) {
    // Inside a Gulporum he is out of reach; his body may still show in the
    // pass that took him.
    if (Player.GulporumLocked != 0) return;
    const int side = ColorBlue(c);
    if (IsShieldBlocking(side, shot.ShieldClass) == 1) {
        PlaySound("Shield", -1);
        if (IsBoomerang(shot) && shot.Stage == 1) {
            shot.Stage = 2;
        } else {
            RemoveShotOnHero(index, shot);
        }
        return;
    }
    Player.IsHurt = shot.Damage;
    Player.ThrowbackDirection = OppositeDirection(side);
    RemoveShotOnHero(index, shot);
}

// The hero's boomerang turns home on the first enemy it meets and stuns it;
// the small fliers and the gel do not survive it.
void BoomerangMeets(Projectile& boomerang, int red, int slot) {
    if (boomerang.Stage == 1) boomerang.Stage = 2;
    if (red != Collide::Enemy || slot == 0) return;
    Sprite& enemy = Sprites(slot);
    const KindTraits& kind = KindOf(enemy);
    if (kind.shieldFace) {
        PlaySound("Shield", -1);
        return;
    }
    if (kind.diesToBoomerang) {
        enemy.Health = 0;
    } else {
        PlaySound("Hit", -1);
    }
    if (enemy.Stunned < 0) return;  // stunned for good by the clock
    enemy.Stunned = kBoomerangStun;
    enemy.MoveX = 0;
    enemy.MoveY = 0;
    enemy.Hurt = kHurtFlashing;
    enemy.Flash = 0;
    enemy.MaxFlash = kStunFlash;
}

// Any other shot of the hero's meets an enemy.
void ShotMeets(int index, Projectile& shot, int red, int slot) {
    bool blocked = ArmourStops(red, shot);
    if (red == Collide::Enemy && FacesShot(Sprites(slot), shot)) blocked = true;
    if (blocked) {
        PlaySound("Shield", -1);
        RemoveProjectile(index);
        return;
    }
    Sprite& enemy = Sprites(slot);
    const int shotDamage = KindOf(enemy).shotDamage;
    const int damage = shotDamage != 0 ? shotDamage : shot.Damage;
    enemy.Health = static_cast<int16>(enemy.Health - damage);
    enemy.Hurt = 1;
    enemy.HurtMove = shot.Direction;
    RemoveProjectile(index);
}

}  // namespace

void CheckFlameCollision(int Index, int KnockAlong) {
    const Projectile& flame = Projectiles(Index);
    CheckFlameCollision(FlameBox{flame.XPos, flame.YPos, static_cast<float>(flame.Size),
                                 static_cast<float>(flame.Damage), flame.Direction},
                        KnockAlong);
}

void CheckFlameCollision(const FlameBox& flame, int KnockAlong) {
    const float x = flame.x, y = flame.y, s = flame.size;
    ImageSetSource(CollisionImage);
    const std::array<std::array<float, 2>, 4> corners = {{{x - s, y - s}, {x + s, y - s}, {x - s, y + s}, {x + s, y + s}}};
    std::array<Colour, 4> c;
    for (std::size_t i = 0; i < 4; ++i) c[i] = PixelRead(corners[i][0], corners[i][1]);

    bool hero = false;
    for (const Colour colour : c) hero = hero || ColorGreen(colour) == Collide::HeroGreen;
    if (hero) {
        if (Player.IsHurt == 0) {
            Player.IsHurt = flame.damage;
            Player.ThrowbackDirection = OppositeDirection(Player.Direction);
        }
    } else {
        // One enemy a call: the one under the last corner, A B C D, on a live enemy.
        int slot = 0;
        for (const Colour colour : c)
            if (const int under = ColorRed(colour) == Collide::Enemy ? LiveSpriteSlot(colour) : 0; under != 0)
                slot = under;
        if (slot != 0) {
            Sprite& enemy = Sprites(slot);
            enemy.Health = static_cast<int16>(enemy.Health - flame.damage);
            enemy.Hurt = 1;
            enemy.HurtMove = static_cast<int16>(KnockAlong == 1 ? flame.direction : OppositeDirection(enemy.Direction));
        }
    }

    if (Game.DebugLevel != 0) {
        ImageSetDest(DebugImage);
        for (const auto& p : corners) DrawCircle(p[0], p[1], 5, ColorRgb(216, 50, 0));
    }
}

void CheckProjectileHit(int Index) {
    Projectile& shot = Projectiles(Index);
    ImageSetSource(CollisionImage);
    const Colour c = PixelRead(shot.XPos, shot.YPos);
    const int red = ColorRed(c);
    const bool atHero = ColorGreen(c) == Collide::HeroGreen;

    if (shot.FromPlayer == 0) {
        if (atHero) HitHero(Index, shot, c);
        return;
    }

    // The hero's boomerang back at the hero is caught.
    if (shot.Stage > 1 && atHero) {
        RemoveProjectile(Index);
        return;
    }
    if (red >= Collide::WeakPoint) {
        // Red 255 is also what a read outside the image gives: it needs no
        // enemy behind it. Any other enemy colour must name a live sprite.
        const int slot = LiveSpriteSlot(c);
        if (red != Collide::Armoured && slot == 0) return;
        if (IsBoomerang(shot)) {
            BoomerangMeets(shot, red, slot);
        } else {
            ShotMeets(Index, shot, red, slot);
        }
        return;
    }
    if (red == Collide::Drop && IsBoomerang(shot)) {
        // The boomerang fetches the drop under it.
        const int slot = LiveSpriteSlot(c);
        if (slot != 0) CollectPickup(slot);
    }
}
