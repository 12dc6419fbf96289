#include "objects/scenery/BurnableTree.h"

void InitBurnableTree(Projectile& p, int, const SpawnArgs& a) {
    CellBoxLessOne(p);
    p.Frame = TileFrame(a.Value);
}
