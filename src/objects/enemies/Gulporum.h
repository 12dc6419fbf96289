// The Gulporum ("Gulpo"), which takes the hero in and holds him.
#pragma once

#include "sprites/SpawnValues.h"

void InitGulporum(Sprite& s, int slot, const SpawnArgs& a);  // "Gulpo"
