#include "objects/characters/Bystanders.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/TerrainFooting.h"
#include "platform.h"

void InitCharacter(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Size = HeroSize();
    s.Frame = a.Name == "Guy" ? 1 : 3;  // "OldWo"
}

// ---------------------------------------------------------------- per frame

namespace {

// The picture is the character's own; the solid body is the hero's size,
// painted as a blocking special so that it names the slot.
void Stand(int Index) {
    const Special& s = Specials(Index);
    ImagePut(CharacterImages(s.Frame), SpriteLayer, s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size,
             s.YPos + s.Size);
    const float half = Player.SpriteSize;
    PaintFixedBox(s.XPos - half, s.YPos - half, s.XPos + half, s.YPos + half, ColorRgb(Collide::Wall, 0, Index));
}

}  // namespace

void UpdateGuy(int Index) { Stand(Index); }
void UpdateOldWoman(int Index) { Stand(Index); }
