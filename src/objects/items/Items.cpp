// The helpers that the item kinds share: drawing a picture, painting a box,
// striking a taken pickup from its zone, and the zone change's release of
// item locks.
#include "objects/items/Items.h"

#include "core/Frame.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "core/WorldChanges.h"
#include "objects/player/HoldUp.h"
#include "world/Maps.h"

namespace {

bool InGrid(const GridCell& cell) {
    return cell.Column >= 1 && cell.Column <= CurrentZone.SpriteLimitX && cell.Row >= 1 &&
           cell.Row <= CurrentZone.SpriteLimitY && cell.Column <= 24 && cell.Row <= 14;
}

int SlotOf(int index) { return index >= 1 && index <= kSlots ? index : 0; }

}  // namespace

// A picture never loaded (0) draws nothing, as everywhere in the drawing code;
// one that failed to load (-1) still raises its error where it is used.
void PutItemImage(Handle Image, float X1, float Y1, float X2, float Y2) {
    if (Image == 0) return;
    ImagePut(Image, SpriteLayer, X1, Y1, X2, Y2);
}

void PaintItemBox(float X1, float Y1, float X2, float Y2, Colour Fill) {
    ImageSetDest(CollisionImage);
    FillOpaqueBox(CollisionImage, X1, Y1, X2, Y2, Fill);
}

void RememberPickupCell(int Index) {
    const int slot = SlotOf(Index);
    if (slot == 0) return;
    // Pickups lie on cell centres, so the cell numbers come out whole.
    Items.PickupCells(slot) = {ToInt16(GetMatrixColumn(Index, ObjectTable::Specials)),
                          ToInt16(GetMatrixRow(Index, ObjectTable::Specials))};
}

bool HoldUpAndTake(int Index, const std::function<void()>& Grant, std::string_view Reason) {
    Special& item = Specials(Index);
    if (item.Stage == 1) {
        item.Stage = 2;
        // A touch while the item is already held up does not start it again.
        if (item.MaxCount == 0) {
            RememberPickupCell(Index);
            HoldUpItem(Index, kHoldUpOrdinary);
        }
    } else if (item.Stage == 2) {
        item.Counter = static_cast<int16>(item.Counter + 1);
        if (item.Counter == item.MaxCount) {
            Grant();
            const int16 spawnId = item.Master;
            RemoveSpecial(Index);
            HoldUpItem(Index, kHoldUpEnd);
            StrikeSpawnId(Index, spawnId);
            SaveGame(Reason);
            return true;
        }
    }
    return false;
}

void StrikeSpawnId(int Index, int Code) {
    const int slot = SlotOf(Index);
    if (slot == 0) return;
    const GridCell cell = Items.PickupCells(slot);
    Items.PickupCells(slot) = GridCell{};
    // Spawn ids run from 2 to 80: a pickup without one was never in the grid.
    if (Code < 2) return;
    if (InGrid(cell) && SpawnMatrix(cell.Column, cell.Row) == Code) {
        if (Game.DebugLevel > 2)
            LogMessage("Engine -> Removing Sprite# :" + StringFromInt32(Code) + " from world", 3);
        DeleteCell(cell.Column, cell.Row);
        return;
    }
    DeleteSprite(Code);
}

void ReleaseItemLocks() {
    // The ladder went with the zone's objects; without this the hero could
    // never lay it again (and the flag would be saved so).
    bool ladderLies = false;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Specials(i).Active == 1 && Specials(i).Name == "Ladde") ladderLies = true;
    }
    if (!ladderLies) Player.LadderPlaced = 0;
    ReleaseBombLocks();
    ReleaseWandLocks();
}

// ---------------------------------------------------------------- start values

void PlacedItem(Special& s, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
}
