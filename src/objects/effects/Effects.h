// The short-lived effects: one header per kind, which this one gathers.
#pragma once

#include "objects/effects/Cloud.h"
#include "objects/effects/DeathPuff.h"
#include "objects/effects/Flash.h"
