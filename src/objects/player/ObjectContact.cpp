// The object branches of the hero's contact chain. Damage is only recorded
// here (IsHurt and the throw-back direction); HurtPlayer applies it at the
// start of the next call.
#include "objects/player/ObjectContact.h"

#include <array>

#include "core/Collide.h"
#include "core/Global.h"
#include "ui/Store.h"
#include "core/Math.h"
#include "core/Loot.h"
#include "core/Objects.h"
#include "objects/enemies/Gulporum.h"
#include "sprites/Kinds.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "world/Draw.h"
#include "world/Maps.h"

namespace {

// A blue part names a slot only when it lies in the table and the slot is in
// use: the colour may come from an object removed earlier in this pass (a
// death clears every table) or from a reading that names no slot at all.
bool SpriteInUse(int slot) { return slot >= 1 && slot <= kSlots && Sprites(slot).Active == 1; }
bool SpecialInUse(int slot) { return slot >= 1 && slot <= kSlots && Specials(slot).Active == 1; }

// The hero is thrown back the way he came: the probes lie on his leading edge.
int ThrownBack() { return OppositeDirection(Player.Direction); }

// A hold-up begins only while no throw-back runs: its end would set him free
// in the middle of the pose.
bool CanStartHoldUp() { return Player.IsHurt == 0; }

// The statue knight stands on the statue's cell.
constexpr int kStatueValueOffset = 50;

}  // namespace

void WakeStatue(const ContactSamples& Samples) {
    const Colour c = Samples.Pick(Collide::Statue);
    const int col = ColorGreen(c), row = ColorBlue(c);
    if (col < 1 || col > CurrentZone.SpriteLimitX || row < 1 || row > CurrentZone.SpriteLimitY) return;
    SpawnSprite("Tovak", CellCentreX(col), CellCentreY(row), 0, static_cast<float>(SpawnMatrix(col, row) - kStatueValueOffset), 0, 0);
    // The terrain stops painting the statue; the zone file keeps it.
    SpawnMatrix(col, row) = 0;
}

void CollectDrop(const ContactSamples& Samples) {
    const int slot = ColorBlue(Samples.Pick(Collide::Drop));
    if (SpriteInUse(slot)) CollectPickup(slot);
}

void TouchItem(const ContactSamples& Samples) {
    if (!CanStartHoldUp()) return;
    const int slot = ColorBlue(Samples.Pick(Collide::Item));
    if (SpecialInUse(slot)) Specials(slot).Stage = 1;  // the item takes it from here
}

// One blast is one hit: on the ground the throw-back carries him out of it,
// but a rider the raft carries on is not thrown, his hurt ends at once and
// the blast, which waits only for a running hurt, would land again in every
// pass it touches him. It hurts him again only once its maker is gone (a new
// blast may then take its slot).
void TakeBlast(const ContactSamples& Samples) {
    if (Player.IsHurt != 0) return;  // a blast ignores the cool-down, not a running hurt
    const Colour blast = Samples.Pick(Collide::Blast);
    const int damage = BlastDamage(blast);
    if (damage < 0 || blast == Handling.lastBlast) return;
    Handling.lastBlast = blast;
    Player.IsHurt = static_cast<float>(damage);
    Player.ThrowbackDirection = ThrownBack();
}

void ForgetSpentBlast() {
    if (Handling.lastBlast != 0 && BlastDamage(Handling.lastBlast) < 0) Handling.lastBlast = 0;
}

void BuyFromShop(const ContactSamples& Samples) {
    if (!CanStartHoldUp()) return;
    // The shop sells only to a hero who can pay; exactly the price is enough.
    BuyShopItem(ColorBlue(Samples.Pick(Collide::ShopSlot)));
}

void TouchPrincess(const ContactSamples& Samples) {
    const int slot = ColorBlue(Samples.Pick(Collide::Princess));
    if (SpecialInUse(slot) && Specials(slot).Stage == 0) Specials(slot).Stage = 1;  // the ending begins
}

void TouchEnemy(const ContactSamples& Samples) {
    const Colour c = ColorRed(Samples.Colour1) >= Collide::EnemyFirst ? Samples.Colour1 : Samples.Colour2;
    const int slot = ColorBlue(c);
    if (!SpriteInUse(slot)) return;
    const Sprite& enemy = Sprites(slot);
    // Inside a Gulporum he finds its box ahead of him and does nothing with it
    // or with any other enemy; walking into a free one, he is taken in.
    if (Player.GulporumLocked != 0) return;
    if (KindOf(enemy).touch == Touch::TakesHero) {
        HoldPlayer(slot);
        return;
    }
    if (Game.HurtCooldown == 0 && Player.IsHurt == 0) {
        Player.IsHurt = enemy.Damage;
        Player.ThrowbackDirection = ThrownBack();
    }
    // Kept in contact, the cool-down does not run down.
    Game.ContactThisFrame = 1;
}
