/*
 * Turns a rock cell into a hole in steps kept in the special's Stage. A watching rock tests its
 * centre for smoke each frame, and a hit sends up a Cloud that carries the rock's slot. Only a
 * call to RockCloudEnded for that slot lets the next update remove the rock and write the hole
 * tile into its cell.
 */
#include "objects/scenery/BombableRock.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/WorldChanges.h"
#include "objects/scenery/Watcher.h"
#include "sprites/SpawnSprite.h"

namespace {

enum RockStage : int16 { Watching = 0, Hit = 1, Clouded = 2, Opening = 3 };

constexpr int kHoleTile = 31;  // the overworld's hole, a way into the zone's secret zone

bool IsRock(const Special& s) { return s.Name == "BExRo" || s.Name == "GExRo" || s.Name == "WExRo"; }

}  // namespace

void InitBombableRock(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

void CheckRockBlast(int Index) {
    Special& r = Specials(Index);
    if (r.Stage != Watching) return;
    if (WatcherTriggered(r.XPos, r.YPos, r.HalfWidth, r.HalfHeight, Collide::Smoke)) r.Stage = Hit;
}

void RockCloudEnded(int Index) {
    Special& r = Specials(Index);
    // Any other stage ignores the call, so a late or repeated report changes nothing.
    if (r.Active == 1 && IsRock(r) && r.Stage == Clouded) r.Stage = Opening;
}

// ---------------------------------------------------------------- per frame

void UpdateBombableRock(int Index) {
    Special& r = Specials(Index);
    switch (r.Stage) {
        case Watching: CheckRockBlast(Index); break;
        case Hit:
            // The rock's own cloud blasts like a bomb's and reports back at its end.
            r.Stage = Clouded;
            SpawnSprite("Cloud", r.XPos, r.YPos, 0, static_cast<float>(Index), 0, 1);
            break;
        case Clouded: break;
        case Opening: {
            // Read before RemoveSpecial, while the slot still holds the rock.
            const int column = ToInt16(GetMatrixColumn(Index, ObjectTable::Specials));
            const int row = ToInt16(GetMatrixRow(Index, ObjectTable::Specials));
            RemoveSpecial(Index);
            ShowOpening(column, row, Game.TileBase + kHoleTile);
            break;
        }
        default: break;
    }
}
