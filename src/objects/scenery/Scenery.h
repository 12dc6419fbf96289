// The scenery objects: one header per kind or family, which this one gathers.
#pragma once

#include "objects/scenery/Block.h"
#include "objects/scenery/BombableRock.h"
#include "objects/scenery/BurnableTree.h"
#include "objects/scenery/Gargoyle.h"
#include "objects/scenery/Stair.h"
#include "objects/scenery/Switch.h"
#include "objects/scenery/Waterfall.h"
