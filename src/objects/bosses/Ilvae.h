// The princess ("Ilvae") in the last room, whose touch starts the ending.
#pragma once

#include "sprites/SpawnValues.h"

void InitIlvae(Special& s, int slot, const SpawnArgs& a);  // "Ilvae"
