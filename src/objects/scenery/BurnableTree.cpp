/*
 * Turns a tree cell into stairs. A watching tree tests its centre for fire each frame, and the
 * update after a hit removes the tree and writes the stairs tile into its cell through
 * ShowOpening, so the opening appears one frame after the fire.
 */
#include "objects/scenery/BurnableTree.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/WorldChanges.h"
#include "objects/scenery/Watcher.h"

namespace {

enum TreeStage : int16 { Watching = 0, Burnt = 1 };

constexpr int kStairsTile = 65;  // the overworld's stairs, a way into the zone's secret zone

}  // namespace

void InitBurnableTree(Projectile& p, int, const SpawnArgs& a) {
    CellBoxLessOne(p);
    p.Frame = TileFrame(a.Value);
}

void CheckTreeBurn(int Index) {
    Projectile& t = Projectiles(Index);
    if (t.Stage != Watching) return;
    if (WatcherTriggered(t.XPos, t.YPos, t.HalfWidth, t.HalfHeight, Collide::Fire)) t.Stage = Burnt;
}

// ---------------------------------------------------------------- per frame

void UpdateBurnableTree(int Index) {
    Projectile& t = Projectiles(Index);
    switch (t.Stage) {
        case Watching: CheckTreeBurn(Index); break;
        case Burnt: {
            // Read before RemoveProjectile, while the slot still holds the tree.
            const int column = ToInt16(GetMatrixColumn(Index, ObjectTable::Projectiles));
            const int row = ToInt16(GetMatrixRow(Index, ObjectTable::Projectiles));
            RemoveProjectile(Index);
            ShowOpening(column, row, Game.TileBase + kStairsTile);
            break;
        }
        default: break;
    }
}
