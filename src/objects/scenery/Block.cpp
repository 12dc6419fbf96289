#include "objects/scenery/Block.h"

#include "core/Global.h"

void InitBlock(Special& s, int, const SpawnArgs& a) {
    s.MaxCount = 15;  // frames of pushing before it slides
    s.Speed = 1.0f;
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

// The least the engine needs: a pushed block is not drawn.
void DrawMovedBlock() { Game.BlockToDraw = 0; }
