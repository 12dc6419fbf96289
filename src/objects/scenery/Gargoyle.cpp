/*
 * A statue that fires at random. Each frame a waiting gargoyle may switch to firing, and a firing
 * one spawns a FireB at its centre and goes back to waiting, so two shots are at least two frames
 * apart. Every frame, whatever the stage, it draws its dungeon tile and paints its box in the wall
 * class, which makes it solid.
 */
#include "objects/scenery/Gargoyle.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/TerrainFooting.h"
#include "platform.h"
#include "sprites/SpawnSprite.h"

void InitGargoyle(Special& s, int, const SpawnArgs& a) {
    s.Stage = 1;
    CellBoxLessOne(s);
    s.Size = HeroSize();
    s.Master = ToInt16(a.Value);
    s.Frame = a.Name == "Garg1" ? 2 : 3;  // the dungeon tile it stands as
}

namespace {

constexpr int16 kWaiting = 1;
constexpr int16 kFiring = 2;

// About one frame in 154 decides to fire; the shot leaves in the next frame.
constexpr float kFireChance = 0.65f;

void Draw(const Special& s) {
    const float x1 = s.XPos - s.HalfWidth, y1 = s.YPos - s.HalfHeight;
    const float x2 = s.XPos + s.HalfWidth, y2 = s.YPos + s.HalfHeight;
    ImagePut(DungeonTiles(s.Frame, CurrentZone.SubType), SpriteLayer, x1, y1, x2, y2);
    PaintFixedBox(x1, y1, x2, y2, ColorRgb(Collide::Wall, 0, 0));
}

}  // namespace

void UpdateGargoyle(int Index) {
    Special& s = Specials(Index);
    switch (s.Stage) {
        case kWaiting:
            if (Chance(kFireChance) != 0) s.Stage = kFiring;
            break;
        case kFiring:
            SpawnSprite("FireB", s.XPos, s.YPos, 0, 0, 0, 0);
            s.Stage = kWaiting;
            break;
        default: break;
    }
    Draw(s);
}
