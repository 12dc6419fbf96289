#include "objects/characters/OldMan.h"

#include "platform.h"

void InitOldMan(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}
