#include "objects/characters/Grumble.h"

#include "platform.h"

void InitGrumble(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}
