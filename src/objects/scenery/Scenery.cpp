// Scenery services the engine calls directly: the least it needs, a pushed
// block is not drawn.
#include "objects/scenery/Scenery.h"

#include "core/Global.h"

void DrawMovedBlock() { Game.BlockToDraw = 0; }
