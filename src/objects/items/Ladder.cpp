// The ladder over one tile of dungeon water and the raft dock. Both only draw
// and paint; what the hero does on them is his contact handling's matter.
#include "objects/items/Ladder.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/TerrainFooting.h"
#include "objects/items/Items.h"

namespace {

// How far the hero may stray from the ladder's box before it is taken up.
constexpr float kKeepAcross = 30;
constexpr float kKeepAlong = 20;

}  // namespace

bool LadderStays(const Special& ladder, float x, float y) {
    return x >= ladder.XPos - ladder.HalfWidth - kKeepAcross && x <= ladder.XPos + ladder.HalfWidth + kKeepAcross &&
           y >= ladder.YPos - ladder.HalfHeight - kKeepAlong && y <= ladder.YPos + ladder.HalfHeight + kKeepAlong;
}

void UpdateLadder(int Index) {
    Special& ladder = Specials(Index);
    if (Player.LadderPlaced == 1 && !LadderStays(ladder, Player.XPos, Player.YPos)) {
        Player.LadderPlaced = 0;
        RemoveSpecial(Index);
        return;
    }
    PutItemImage(LadderImage, ladder.XPos - ladder.HalfWidth, ladder.YPos - ladder.HalfHeight,
                 ladder.XPos + ladder.HalfWidth, ladder.YPos + ladder.HalfHeight);
    // A little wider than the picture: the water under it is free ground, and
    // so is every colour painted there before, the hero's own body included.
    const float x1 = ladder.XPos - ladder.HalfWidth - 4, y1 = ladder.YPos - ladder.HalfHeight - 1;
    const float x2 = ladder.XPos + ladder.HalfWidth + 3, y2 = ladder.YPos + ladder.HalfHeight + 1;
    PaintItemBox(x1, y1, x2, y2, ColorRgb(0, 0, 0));
    KeepFixedBox(x1, y1, x2, y2, ColorRgb(0, 0, 0));  // the water under it is ground to stand on
}

void UpdateRaftTrigger(int Index) {
    const Special& dock = Specials(Index);
    const float s = Player.SpriteSize;
    PaintItemBox(dock.XPos - s, dock.YPos - s, dock.XPos + s, dock.YPos + s, ColorRgb(Collide::Dock, 0, Index));
}

// ---------------------------------------------------------------- start values

void InitLadder(Special& s, int, const SpawnArgs&) { CellBoxLessOne(s); }

void InitRaftTrigger(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value, 40);
}
