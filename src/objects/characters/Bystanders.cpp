#include "objects/characters/Bystanders.h"

void InitCharacter(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.Frame = a.Name == "Guy" ? 1 : 3;  // "OldWo"
}
