// The magic bolt ("Magic") of the wizards and of the hero's wand.
#pragma once

#include "sprites/SpawnValues.h"

void InitMagic(Projectile& p, int slot, const SpawnArgs& a);  // "Magic"
