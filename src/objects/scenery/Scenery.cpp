// Scenery services the engine calls directly, for now the least it needs: a
// pushed block is not drawn yet. The scenery issue replaces this file.
#include "objects/scenery/Scenery.h"

#include "core/Global.h"

void DrawMovedBlock() { Game.BlockToDraw = 0; }
