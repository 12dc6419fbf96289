#include "objects/effects/Flash.h"

void InitFlash(Special& s, int, const SpawnArgs&) { s.Stage = 0; }
