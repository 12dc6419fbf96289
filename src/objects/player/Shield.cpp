// The sword's hit test (one point just beyond the blade) and the hero's
// shield against enemy projectiles.
#include "objects/player/Shield.h"

#include <string_view>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "sound/Audio.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kThrust = 1, kBeam = 2;
constexpr int kFourthSword = 4;
constexpr int kPageMarginX = 21, kPageMarginBottom = 16;

// How far beyond the blade the test point lies, by direction 1..4.
struct Reach {
    float dx, dy;
};
constexpr Reach kTestPoint[] = {{0, 0}, {0, -15}, {20, 0}, {0, 15}, {-20, 0}};

enum class Outcome { Hit, Harmless, Blocked };

// A shield-bearer blocks a blade that meets it face to face.
bool FacesBlade(int d, const Sprite& s) { return IsDirection(d) && s.Direction == OppositeDirection(d); }

Outcome Judge(int red, Sprite& target, int direction, int kind) {
    if (red == Collide::SwordImmune) {
        if (kind == kThrust || (kind == kBeam && Player.PrimarySelected == kFourthSword)) target.Hurt = 1;
        return Outcome::Harmless;
    }
    if (red == Collide::WeakPoint || red == Collide::FinalBoss) return Outcome::Blocked;
    const KindTraits& traits = KindOf(target);
    if (traits.shieldFace) return FacesBlade(direction, target) ? Outcome::Blocked : Outcome::Hit;
    if (traits.swordProof) return Outcome::Blocked;
    return Outcome::Hit;
}

// A hit or a block ends the beam where it is, in a burst of sparks.
void EndBeam() {
    Sprite& beam = Weapons(kBeam);
    beam.Active = 0;
    SpawnSprite("Spark", beam.XPos, beam.YPos, 0, 0, 0, 0);
}

// The sprite slot an enemy colour names, or 0 when it names none in use (a
// read off the page gives all bits set, which is no slot).
int EnemySlot(Colour c) {
    if (c == 0xFFFFFFFFu) return 0;
    const int slot = ColorBlue(c);
    if (slot < 1 || slot > Game.SlotCount || slot > Sprites.Upper()) return 0;
    return Sprites(slot).Active == 1 ? slot : 0;
}

}  // namespace

void CheckSwordHit(float& XPos, float& YPos, int Direction, int Kind) {
    ImageSetSource(CollisionImage);
    // A swallowed hero strikes from inside the blob.
    if (Player.GulporumLocked != 0) {
        XPos = Player.XPos;
        YPos = Player.YPos;
    }
    if (XPos > Game.ScreenWidth - kPageMarginX) XPos = static_cast<float>(Game.ScreenWidth - kPageMarginX);
    if (XPos < kPageMarginX) XPos = kPageMarginX;
    if (YPos > Game.ScreenHeight - kPageMarginBottom) YPos = static_cast<float>(Game.ScreenHeight - kPageMarginBottom);

    Colour c = 0;
    if (IsDirection(Direction))
        c = PixelRead(XPos + kTestPoint[Direction].dx, YPos + kTestPoint[Direction].dy);
    const int red = ColorRed(c);
    if (red <= Collide::Trap) return;  // a trap is no target for the sword
    const int slot = EnemySlot(c);
    if (slot == 0) return;

    Sprite& target = Sprites(slot);
    switch (Judge(red, target, Direction, Kind)) {
        case Outcome::Hit:
            target.Health = static_cast<int16>(target.Health - Player.SwordDamage);
            target.Hurt = 1;
            target.HurtMove = Direction;
            if (Kind == kBeam) EndBeam();
            break;
        case Outcome::Blocked:
            PlaySound("Shield", -1);
            if (Kind == kBeam) EndBeam();
            break;
        case Outcome::Harmless:
            break;
    }
}

float IsShieldBlocking(int Side, int ShieldClass) {
    float result = 0;
    if (Side == Player.Direction) result = 1;
    if (ShieldClass == 1 && Player.HaveMagicShield == 0) result = 0;
    if (Player.PrimaryAttacking == 1) result = 0;
    return result;
}
