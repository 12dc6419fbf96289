#include "objects/scenery/Switch.h"

void InitSwitch(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}
