// The bosses, their parts and the princess: one header per kind or family,
// which this one gathers.
#pragma once

#include "objects/bosses/Fleurak.h"
#include "objects/bosses/Ilvae.h"
#include "objects/bosses/Krygorath.h"
#include "objects/bosses/Orbix.h"
#include "objects/bosses/Snakes.h"
#include "objects/bosses/Thurgol.h"
#include "objects/bosses/Veskadar.h"
#include "objects/bosses/Vrakn.h"
#include "objects/bosses/Yovex.h"
#include "objects/bosses/Zuvorn.h"
