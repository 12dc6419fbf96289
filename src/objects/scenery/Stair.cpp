#include "objects/scenery/Stair.h"

#include <cmath>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "core/TerrainFooting.h"
#include "core/WorldChanges.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Draw.h"
#include "world/Maps.h"

void InitStair(Special& s, int, const SpawnArgs& a) {
    CellBoxLessOne(s);
    s.Frame = TileFrame(a.Value);
}

namespace {

constexpr int kStairTile = 6;  // the stairs' tile code above TileBase

constexpr int16 kWaiting = 0;  // the hidden stairs' only stage: the reveal removes them

// The cell under the hidden stairs' centre, halves to even as every index.
int CellIndex(float cell) { return static_cast<int>(std::nearbyint(cell)); }

void Reveal(int Index) {
    const Special& hidden = Specials(Index);
    const int column = CellIndex(GetMatrixColumn(Index, ObjectTable::Specials));
    const int row = CellIndex(GetMatrixRow(Index, ObjectTable::Specials));
    const int code = Game.TileBase + kStairTile;
    SpawnMatrix(column, row) = static_cast<int16>(code);
    SpawnSprite("Stair", hidden.XPos, hidden.YPos, 0, static_cast<float>(code), 0, 0);
    DrawZone(MapLayer, TopLayer, 0, 0);
    RemoveSpecial(Index);
    // Only the zone file changes: the hero's save holds nothing of the stairs,
    // and a failure before this write leaves the secret to be solved again.
    SaveZone();
    PlaySound("Secret", -1);
    if (Game.DebugLevel != 0) LogMessage("Enviroment -> Secret triggered.", 1);
}

}  // namespace

void UpdateStair(int Index) {
    const Special& s = Specials(Index);
    // Fixed: the cave's tile under it is no wall to the hero who walks in.
    PaintFixedBox(s.XPos - s.HalfWidth, s.YPos - s.HalfHeight, s.XPos + s.HalfWidth, s.YPos + s.HalfHeight,
                  ColorRgb(Collide::Exit, 0, Collide::HoleBlue));
}

void UpdateHiddenStair(int Index) {
    switch (Specials(Index).Stage) {
        case kWaiting:
            if (Game.ShowStairs == 1) Reveal(Index);
            break;
        default: break;
    }
}
