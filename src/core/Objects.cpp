// Slot searches and removals over the three object tables.
#include "core/Objects.h"

#include <string>

#include "core/Global.h"
#include "core/Log.h"
#include "core/TerrainFooting.h"
#include "core/Transitions.h"
#include "objects/items/Items.h"
#include "platform.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kSnakeCount = 4;

// First slot in scan order whose Active is 0: top-down for Order 1,
// bottom-up otherwise.
template <typename TableT>
int FindFreeIn(TableT& table, int order, int error) {
    const int bound = Game.SlotCount;
    int found = 0;
    if (order == 1) {
        for (int i = bound; i >= 1; --i) {
            if (table(i).Active == 0) {
                found = i;
                break;
            }
        }
    } else {
        for (int i = 1; i <= bound; ++i) {
            if (table(i).Active == 0) {
                found = i;
                break;
            }
        }
    }
    if (found == 0) ErrorRaise(error);
    return found;
}

// A freed slot keeps its code behind a "-", cut to the name's five characters.
FixedText<5> MarkedName(const FixedText<5>& name) {
    std::string marked = "-";
    marked.append(name.chars.data(), 4);
    return FixedText<5>(marked);
}

bool IsMarked(const FixedText<5>& name) { return name.chars[0] == '-'; }

}  // namespace

int FindFreeSprite() { return FindFreeIn(Sprites, 0, kErrorSpritesFull); }

int FindFreeProjectile(int Order) { return FindFreeIn(Projectiles, Order, kErrorProjectilesFull); }

bool HasFreeProjectile() {
    for (int i = 1; i <= Game.SlotCount; ++i)
        if (Projectiles(i).Active == 0) return true;
    return false;
}

int FindFreeSpecial(int Order) { return FindFreeIn(Specials, Order, kErrorSpecialsFull); }

int FindFreeSnake() {
    for (int i = 1; i <= kSnakeCount; ++i) {
        if (SnakeSlots(i) == 0) return i;
    }
    ErrorRaise(kErrorSnakesFull);
}

bool HasFreeSnake() {
    for (int i = 1; i <= kSnakeCount; ++i)
        if (SnakeSlots(i) == 0) return true;
    return false;
}

void RemoveSprite(int Index) {
    const Sprite& old = Sprites(Index);
    if (Game.DebugLevel > 1 && old.Active == 1) {
        LogMessage("World -> Removing sprite#:" + StringFromInt32(Index) + ": " + old.Name.Str(), 2);
    }
    Sprite freed{};
    freed.Name = IsMarked(old.Name) ? old.Name : MarkedName(old.Name);
    Sprites(Index) = freed;
    // The blob in this slot held the hero: he is free again.
    if (Player.GulporumLocked == Index) Player.GulporumLocked = 0;
}

void RemoveProjectile(int Index) {
    if (Game.DebugLevel > 2 && Projectiles(Index).Active == 1) {
        LogMessage("World -> Removing sprite#:" + StringFromInt32(Index) + ": " + Projectiles(Index).Name.Str(), 3);
    }
    // With the book, the hero's magic bolt leaves a flame where it ends, and
    // its light brightens an unlit room. The flame takes another slot: this
    // one is still in use.
    if (Player.HaveBook == 1 && Projectiles(Index).FromPlayer == 1 && KindOf(Projectiles(Index)).flameWithBook) {
        SpawnSprite("Flame", Projectiles(Index).XPos, Projectiles(Index).YPos, 0, 0, 0, 1);
        if (Game.RoomUnlit == 1) {
            std::string zone = StringTrimLeft(StringTrimRight(Game.ZoneName.Str())) + Game.MapExtension.Str();
            ChangeZone(zone, kFadeIn);
            Game.RoomUnlit = 0;
        }
    }
    const Projectile& old = Projectiles(Index);
    // The hero's own shot is over: he may use a secondary item again.
    if (old.FromPlayer == 1) Player.SecondaryAttacking = 0;
    Projectile freed{};
    freed.Name = IsMarked(old.Name) ? old.Name : MarkedName(old.Name);
    Projectiles(Index) = freed;
}

void RemoveSpecial(int Index) {
    const Special& old = Specials(Index);
    // An item pickup shows in the status bar.
    if (old.Name.chars[0] == 'P' && old.Name.chars[1] == '-') Game.RedrawHUD = 1;
    // Specials take the mark on every removal, already marked or not.
    Special freed{};
    freed.Name = MarkedName(old.Name);
    Specials(Index) = freed;
}

void RemoveAllSprites() {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1) RemoveSprite(i);
    }
}

void RemoveAllSpecials() {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Specials(i).Active == 1) RemoveSpecial(i);
    }
}

void ClearAllObjects() {
    ForgetFixedBoxes();
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1) RemoveSprite(i);
        if (Projectiles(i).Active == 1) RemoveProjectile(i);
        if (Specials(i).Active == 1) RemoveSpecial(i);
    }
    // A magic bolt removed above may have left its flame in a slot the sweep
    // had already passed. A flame leaves nothing when removed, so one more
    // sweep of the projectiles empties the table for good.
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Projectiles(i).Active == 1) RemoveProjectile(i);
    }
    for (int s = 1; s <= kSnakeCount; ++s) SnakeSlots(s) = 0;
    // The sword beam and the bomb go; a sword thrust under way ends itself.
    Weapons(2).Active = 0;
    Weapons(3).Active = 0;
    // The items whose objects just went must not keep the hero locked.
    ReleaseItemLocks();
    ImageSetDest(SpriteLayer);
    ImageClear();
    ImageClearColor(ColorRgb(0, 0, 0));
}

void RemoveSpritesByName(int Index) {
    const FixedText<5> name = Sprites(Index).Name;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Name == name) RemoveSprite(i);
    }
}

void RemoveSpritesByMaster(int Master) {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Master == Master) RemoveSprite(i);
    }
}
