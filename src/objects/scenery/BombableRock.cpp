#include "objects/scenery/BombableRock.h"

void InitBombableRock(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}
