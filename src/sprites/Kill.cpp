// The end of a sprite whose health is gone.
#include "sprites/Kill.h"

#include <cmath>
#include <string_view>

#include "core/FixedText.h"
#include "core/Global.h"
#include "core/Loot.h"
#include "core/Objects.h"
#include "core/WorldChanges.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnIds.h"
#include "sprites/SpawnSprite.h"

namespace {

// Only the segmented bodies own a trail row; a waking Tovak keeps a tile
// number in the same field.
bool OwnsTrailRow(const Sprite& s) {
    return TakesTrailRow(s.Name.View()) && s.SnakeNum >= 1 && s.SnakeNum <= SnakeSlots.Upper();
}

Sprite* Owner(int slot) {
    const int owner = OwnerSlot(slot);
    return owner == 0 ? nullptr : &Sprites(owner);
}

// Another live sprite of the same code that shares the dying one's owner slot.
bool SiblingLives(int slot) {
    const Sprite& dying = Sprites(slot);
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Sprite& s = Sprites(i);
        if (i != slot && s.Active == 1 && s.Name == dying.Name && s.ControlLoc == dying.ControlLoc) return true;
    }
    return false;
}

// The parts go with their owner: they name it in ControlLoc, and a part left
// behind would name a slot that something else may take next.
void RemovePartsOf(int owner) {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1 && OwnerSlot(i) == owner) RemoveSprite(i);
    }
}

// What a part's death does to its owner.
void WeakenOwner(int slot, const KindTraits& kind) {
    Sprite* owner = Owner(slot);
    switch (kind.ownerLoss) {
        case OwnerLoss::None: break;
        case OwnerLoss::Segment:
            if (owner != nullptr) owner->Segments = static_cast<int16>(owner->Segments - 1);
            break;
        case OwnerLoss::Health:
            if (owner != nullptr) {
                owner->Health = static_cast<int16>(owner->Health - 1);
                owner->Speed = static_cast<float>(static_cast<double>(owner->Speed) * 1.4);
            }
            break;
        case OwnerLoss::Count:
            // The owner counts its parts in its health; once it has split and
            // gone, the last part to die ends the fight's ambience.
            if (owner != nullptr) {
                owner->Health = static_cast<int16>(owner->Health - 1);
                if (owner->Health == 0) PlaySound("", 0);
            } else if (!SiblingLives(slot)) {
                PlaySound("", 0);
            }
            break;
    }
}

}  // namespace

int OwnerSlot(int Index) {
    const Sprite& part = Sprites(Index);
    const KindTraits* kind = KindOf(part).owner;
    if (kind == nullptr || !std::isfinite(part.ControlLoc)) return 0;
    const double slot = std::nearbyint(static_cast<double>(part.ControlLoc));
    if (slot < 1 || slot > Game.SlotCount) return 0;
    const Sprite& owner = Sprites(static_cast<int>(slot));
    if (owner.Active != 1 || &KindOf(owner) != kind) return 0;
    return static_cast<int>(slot);
}

void KillSprite(int Index) {
    Sprite& s = Sprites(Index);
    const FixedText<5> code = s.Name;  // the record is rewritten when the slot is freed
    const std::string_view name = code.View();
    const KindTraits& kind = KindOf(s);

    // A head is cut off, not killed, while its body lives.
    if (kind.cutOffWhileOwnerLives) {
        const Sprite* body = Owner(Index);
        if (body != nullptr && body->Health >= 1) {
            s.Health = 1;
            s.Stage = 2;
            PlaySound("BossHit", -1);
            PlaySound("Kill", -1);
            return;
        }
    } else if (kind.partsDieWithIt) {
        RemovePartsOf(Index);
    }

    switch (kind.death) {
        case Death::Ordinary:
            PlaySound("Kill", -1);
            RollKillLoot(Index);
            break;
        case Death::BossPart:
            PlaySound("BossHit", -1);
            PlaySound("Kill", -1);
            break;
        case Death::Boss:
            PlaySound("BossHit", 0);
            DeleteBoss(name);  // the boss stays gone when its zone is entered again
            break;
        case Death::FinalBoss:
            DeleteBoss(name);
            break;
    }

    // Only the death of the sprite that holds the hero lets him go.
    if (Player.GulporumLocked == Index) Player.GulporumLocked = 0;

    // A body with segments left loses one and fights on.
    if (s.Segments > 0) {
        s.Segments = static_cast<int16>(s.Segments - 1);
        s.Health = s.SegmentHealth;
        return;
    }

    if (OwnsTrailRow(s)) SnakeSlots(s.SnakeNum) = 0;
    WeakenOwner(Index, kind);

    // The final boss dies over many passes and frees its slot itself.
    if (kind.deathSequence != nullptr) {
        kind.deathSequence(Index);
        return;
    }

    const float x = s.XPos;
    const float y = s.YPos;
    SpawnSprite("Death", x, y, 0, 0, 0, 0);
    if (kind.leaves != nullptr) {
        // What it carried takes its place in the zone for good.
        const int id = SpawnIdOf(kind.leaves);
        ReplaceSprite(SpawnIdOf(name), id, 0);
        SpawnSprite(kind.leaves, x, y, 0, static_cast<float>(id), 0, 0);
    }
    RemoveSprite(Index);
}
