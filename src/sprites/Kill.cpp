// The end of a sprite whose health is gone.
#include "sprites/Kill.h"

#include <cmath>
#include <string_view>

#include "core/FixedText.h"
#include "core/Global.h"
#include "core/Loot.h"
#include "core/Objects.h"
#include "core/WorldChanges.h"
#include "objects/bosses/Vrakn.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"

namespace {

// A part and the kind of sprite its ControlLoc must name. A part whose owner
// is gone leaves the slot alone: it may since hold an unrelated object.
struct OwnerLink {
    std::string_view part;
    std::string_view owner;
};
constexpr OwnerLink kOwners[] = {
    {"ZuvoH", "ZuvoM"}, {"FleuN", "FleuM"}, {"FleuE", "FleuM"}, {"FleuS", "FleuM"},
    {"FleuW", "FleuM"}, {"MVesk", "Veska"}, {"SOrbi", "Orbix"},
};

// The bosses whose death stops the zone's ambient loop with its cry.
constexpr std::string_view kMainBosses[] = {"FleuM", "Kryg ", "Thurg", "ZuvoM", "Veska"};

// Heads whose death weakens and speeds up the body they grow from.
constexpr std::string_view kHeads[] = {"FleuN", "FleuE", "FleuS", "FleuW", "ZuvoH"};

// The key-carrying Ossifar's spawn id, and the key's that replaces it.
constexpr int kKeyOssifarId = 70;
constexpr int kKeyId = 54;

bool IsMainBoss(std::string_view name) {
    for (std::string_view boss : kMainBosses) {
        if (name == boss) return true;
    }
    return name.ends_with("Yove");
}

bool IsHead(std::string_view name) {
    for (std::string_view head : kHeads) {
        if (name == head) return true;
    }
    return false;
}

// Only the segmented bodies own a trail row; a waking Tovak keeps a tile
// number in the same field.
bool OwnsTrailRow(const Sprite& s) {
    const std::string_view name = s.Name.View();
    return (name == "FSnak" || name.ends_with("Burw")) && s.SnakeNum >= 1 && s.SnakeNum <= SnakeSlots.Upper();
}

std::string_view OwnerKind(std::string_view part) {
    for (const OwnerLink& link : kOwners) {
        if (part == link.part) return link.owner;
    }
    return {};
}

Sprite* Owner(int slot) {
    const int owner = OwnerSlot(slot);
    return owner == 0 ? nullptr : &Sprites(owner);
}

// Another live small Veskadar that shares the dying one's owner slot.
bool SiblingLives(int slot) {
    const Sprite& dying = Sprites(slot);
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Sprite& s = Sprites(i);
        if (i != slot && s.Active == 1 && s.Name == dying.Name && s.ControlLoc == dying.ControlLoc) return true;
    }
    return false;
}

// The Zuvorn's heads go with their body: they name it in ControlLoc, and a
// head left behind would name a slot that something else may take next.
void RemoveHeadsOf(int body) {
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1 && Sprites(i).Name == "ZuvoH" && OwnerSlot(i) == body)
            RemoveSprite(i);
    }
}

// What a part's death does to its owner.
void WeakenOwner(int slot, std::string_view name) {
    Sprite* owner = Owner(slot);
    if (name == "SOrbi") {
        if (owner != nullptr) owner->Segments = static_cast<int16>(owner->Segments - 1);
    } else if (IsHead(name)) {
        if (owner != nullptr) {
            owner->Health = static_cast<int16>(owner->Health - 1);
            owner->Speed = static_cast<float>(static_cast<double>(owner->Speed) * 1.4);
        }
    } else if (name == "MVesk") {
        // The big Veskadar counts its small ones in its health; once it has
        // split and gone, the last small one to die ends the fight's ambience.
        if (owner != nullptr) {
            owner->Health = static_cast<int16>(owner->Health - 1);
            if (owner->Health == 0) PlaySound("", 0);
        } else if (!SiblingLives(slot)) {
            PlaySound("", 0);
        }
    }
}

}  // namespace

int OwnerSlot(int Index) {
    const Sprite& part = Sprites(Index);
    const std::string_view kind = OwnerKind(part.Name.View());
    if (kind.empty() || !std::isfinite(part.ControlLoc)) return 0;
    const double slot = std::nearbyint(static_cast<double>(part.ControlLoc));
    if (slot < 1 || slot > Game.SlotCount) return 0;
    const Sprite& owner = Sprites(static_cast<int>(slot));
    if (owner.Active != 1 || owner.Name != kind) return 0;
    return static_cast<int>(slot);
}

void KillSprite(int Index) {
    Sprite& s = Sprites(Index);
    const FixedText<5> code = s.Name;  // the record is rewritten when the slot is freed
    const std::string_view name = code.View();

    // A Zuvorn head is cut off, not killed, while its body lives.
    if (name == "ZuvoH") {
        const Sprite* body = Owner(Index);
        if (body != nullptr && body->Health >= 1) {
            s.Health = 1;
            s.Stage = 2;
            PlaySound("BossHit", -1);
            PlaySound("Kill", -1);
            return;
        }
    } else if (name == "ZuvoM") {
        RemoveHeadsOf(Index);
    }

    if (!IsLootBoss(name)) {
        PlaySound("Kill", -1);
        RollKillLoot(Index);
    } else {
        if (IsMainBoss(name)) {
            PlaySound("BossHit", 0);
        } else if (name != "Vrask") {
            PlaySound("BossHit", -1);
            PlaySound("Kill", -1);
        }
        DeleteBoss(name);  // the boss stays gone when its zone is entered again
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
    WeakenOwner(Index, name);

    // The final boss dies over many passes and frees its slot itself.
    if (name == "Vrask") {
        KillVrakn(Index);
        return;
    }

    const float x = s.XPos;
    const float y = s.YPos;
    SpawnSprite("Death", x, y, 0, 0, 0, 0);
    if (name == "KOssi") {
        // The key it carried takes its place in the zone for good.
        ReplaceSprite(kKeyOssifarId, kKeyId, 0);
        SpawnSprite("P-Key", x, y, 0, kKeyId, 0, 0);
    }
    RemoveSprite(Index);
}
