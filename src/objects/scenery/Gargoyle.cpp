#include "objects/scenery/Gargoyle.h"

#include "platform.h"

void InitGargoyle(Special& s, int, const SpawnArgs& a) {
    s.Stage = 1;
    CellBoxLessOne(s);
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
    s.Frame = a.Name == "Garg1" ? 2 : 3;  // the dungeon tile it stands as
}
