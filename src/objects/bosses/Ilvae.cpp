#include "objects/bosses/Ilvae.h"

#include "platform.h"

void InitIlvae(Special& s, int, const SpawnArgs&) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.HalfHeight = ToInt16(2 * HeroSize());
    s.Frame = 4;
}
