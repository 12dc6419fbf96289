// The non-player characters: one header per kind or family, which this one
// gathers.
#pragma once

#include "objects/characters/Bystanders.h"
#include "objects/characters/Grumble.h"
#include "objects/characters/OldMan.h"
