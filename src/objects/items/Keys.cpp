// Keys, the master key and the hidden objects. A plain key is taken at the
// touch; the master key is held up first. The hidden objects draw and paint
// nothing: each frame they test their condition and, once it holds, put their
// pickup at their own place and go.
#include "objects/items/Keys.h"

#include <algorithm>

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "core/WorldChanges.h"
#include "objects/items/Items.h"
#include "objects/player/HoldUp.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

constexpr int16 kKeyId = 54;
constexpr int16 kHeartContainerId = 53;
constexpr int16 kHiddenHeartId = 76;
constexpr int16 kHiddenBombsId = 77;
constexpr int16 kMasterKeyCount = 999;

}  // namespace

void TakeKey(int Index) {
    Special& key = Specials(Index);
    const bool master = key.Name == "P-MKe";
    if (key.Stage == 1) {
        if (master) {
            key.Stage = 2;
            // A touch while the key is already held up does not start it again.
            if (key.MaxCount == 0) {
                RememberPickupCell(Index);
                HoldUpItem(Index, kHoldUpOrdinary);
            }
        } else {
            Player.Keys = CountPlus(Player.Keys, 1);
            RememberPickupCell(Index);
            const int16 spawnId = key.Master;
            RemoveSpecial(Index);
            StrikeSpawnId(Index, spawnId);
            PlaySound("Heart", -1);
            SaveGame("Key+1 Upgrade");
            return;
        }
    } else if (key.Stage == 2) {
        key.Counter = static_cast<int16>(key.Counter + 1);
        if (key.Counter == key.MaxCount) {
            // Keys bought after the master key are not taken away again.
            Player.Keys = std::max(Player.Keys, kMasterKeyCount);
            const int16 spawnId = key.Master;
            RemoveSpecial(Index);
            HoldUpItem(Index, kHoldUpEnd);
            StrikeSpawnId(Index, spawnId);
            SaveGame("Key+999 Upgrade");
            return;
        }
    }
    const float halfWidth = key.Size / 2.0f;
    PutItemImage(KeyImages(master ? 2 : 1), key.XPos - halfWidth, key.YPos - key.Size, key.XPos + halfWidth,
                 key.YPos + key.Size);
    PaintItemBox(key.XPos - key.Size, key.YPos - key.Size, key.XPos + key.Size, key.YPos + key.Size,
                 ColorRgb(Collide::Item, 0, Index));
}

void UpdateHiddenKey(int Index) {
    Special& hidden = Specials(Index);
    if (Game.ShowStairs == 1 && hidden.Name == "HOKey") hidden.Stage = 1;
    if (hidden.Name == "HKKey" && IsRoomCleared() == 1) hidden.Stage = 1;
    if (hidden.Stage != 1) return;
    // The key becomes part of the zone: it lies here at every visit until taken.
    const int column = ToInt16(GetMatrixColumn(Index, ObjectTable::Specials));
    const int row = ToInt16(GetMatrixRow(Index, ObjectTable::Specials));
    if (column >= 1 && column <= CurrentZone.SpriteLimitX && row >= 1 && row <= CurrentZone.SpriteLimitY) {
        SpawnMatrix(column, row) = kKeyId;
        SaveZone();
    }
    SpawnSprite("P-Key", hidden.XPos, hidden.YPos, 0, kKeyId, 0, 0);
    PlaySound("Key", -1);
    RemoveSpecial(Index);
}

void UpdateHiddenBombs(int Index) {
    if (IsRoomCleared() != 1) return;
    Special& hidden = Specials(Index);
    SpawnSprite("P-Bm4", hidden.XPos, hidden.YPos, 0, 0, 0, 0);
    // The bombs come out once: the drop itself is never written into the zone.
    RememberPickupCell(Index);
    StrikeSpawnId(Index, kHiddenBombsId);
    PlaySound("Key", -1);
    RemoveSpecial(Index);
}

void UpdateHiddenHeart(int Index) {
    if (IsRoomCleared() != 1) return;
    Special& hidden = Specials(Index);
    SpawnSprite("P-Hea", hidden.XPos, hidden.YPos, 0, kHeartContainerId, 0, 0);
    ReplaceSprite(kHiddenHeartId, kHeartContainerId, 0);
    RemoveSpecial(Index);
    // The zone's ambient loop plays on.
    PlaySound("Key", -1);
}

// ---------------------------------------------------------------- start values

void InitKeyPickup(Special& s, int, const SpawnArgs& a) { PlacedItem(s, a); }

void InitHiddenBombs(Special& s, int, const SpawnArgs& a) { s.Master = ToInt16(a.Value); }
