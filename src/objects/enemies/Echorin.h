// The Echorin ("Echor"), a walker that hops over what is in its way.
#pragma once

#include "sprites/SpawnValues.h"

void InitEchorin(Sprite& s, int slot, const SpawnArgs& a);  // "Echor"
void UpdateEchorin(int Index);
