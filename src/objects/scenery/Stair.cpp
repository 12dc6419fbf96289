#include "objects/scenery/Stair.h"

void InitStair(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}
