#include "objects/enemies/Tovak.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStart.h"
#include "objects/enemies/EnemyStep.h"
#include "objects/player/Kovi.h"
#include "world/Draw.h"

namespace {

// clang-format off
constexpr WalkerStart kTovak[] = {
    //          code     speed  base  range  delay  anim  frame  f2  size         dmg   hp  loot  stage  fly  mc2  probe
    WalkerStart{"Tovak", 0.0f,  30,   50,    100,   0,    1,     0,  HeroSized(), 1.0f, 3,  0,    0,     0,   0,   0},
};
// clang-format on

// Overworld tiles that a waking statue knight shows, by the zone's palette.
constexpr int kTovakTileGreen = 19;
constexpr int kTovakTileGrey = 20;
constexpr int kNoGroundTile = 0;

enum Stage { Waking = 0, WakeFrame = 1, Walking = 2 };

constexpr int kKnightEvery = 3;  // while waking, the knight shows in one frame of three
constexpr int kWalkDelay = 10;
constexpr int kNorthPictures = 2, kOtherPictures = 1;

Colour FlashColour() { return ColorRgb(255, 160, 68); }
Colour WakingWall() { return ColorRgb(Collide::Wall, 0, 0); }

void PutInSquare(const Sprite& s, Handle image) {
    const float size = s.Size;
    ImagePut(image, SpriteLayer, s.XPos - size, s.YPos - size, s.XPos + size, s.YPos + size);
}

// The bare ground where the statue stood: the tile of its palette. A palette
// without one shows its own background there, never tile 0 (no picture): the
// map is drawn anew as soon as it starts waking, its cell already emptied, and
// the ground frames leave the sprite layer clear so that the map (and the
// water behind it) shows through.
bool HasGroundTile(const Sprite& s) { return s.SnakeNum != kNoGroundTile; }

void PutGround(const Sprite& s) {
    if (HasGroundTile(s)) PutInSquare(s, OverworldTiles(s.SnakeNum));
}

void Wake(int Index) {
    Sprite& s = Sprites(Index);
    s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
    if (!HasGroundTile(s) && s.AnimationDelay == 1) DrawZone(MapLayer, TopLayer, 0, 0);
    ImageSetDest(SpriteLayer);
    if (s.AnimationDelay % kKnightEvery == 0) PutInSquare(s, TovakImages(kOtherPictures, 1));
    else PutGround(s);
    // A wall until it wakes: it stops the hero and the walkers, and nothing
    // can strike it.
    PaintSpriteBox(Index, WakingWall());
    // The wall has just closed around the hero's path; his own contact runs
    // only after every sprite.
    if (Player.Invincible <= 1) KeepHeroOutOfWalls();
    if (s.AnimationDelay == s.MaxDelay) s.Stage = WakeFrame;
}

void StandUp(Sprite& s) {
    PutGround(s);
    s.SnakeNum = 0;  // the walk would take it for a snake's body number
    s.MaxDelay = kWalkDelay;
    s.AnimationDelay = 0;
    s.Stage = Walking;
    DrawZone(MapLayer, TopLayer, 0, 0);  // the map without the statue
    ImageSetDest(CollisionImage);        // as every sprite leaves it
}

void Walk(int Index) {
    const EnemyStep step{.flashColour = FlashColour()};
    RunEnemyStep(
        Index, step,
        [](Sprite& s) {
            s.Frame2 = static_cast<int16>(s.Direction == kNorth ? kNorthPictures : kOtherPictures);
            if (AnimationDue(s)) ToggleFrame(s.Frame);
        },
        [](const Sprite& s) { return TovakImages(s.Frame2, s.Frame); });
}

}  // namespace

void InitTovak(Sprite& s, int, const SpawnArgs& a) {
    StartWalker(s, a, kTovak);
    s.Speed = RandomRange(5, 1, 0, "+");  // a whole number 1 to 5
    // While it wakes it flickers between itself and the ground under the
    // statue, a tile only palettes 1 and 2 have.
    if (CurrentZone.SubType == 1) s.SnakeNum = kTovakTileGreen;
    if (CurrentZone.SubType == 2) s.SnakeNum = kTovakTileGrey;
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

void UpdateTovak(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case Waking: Wake(Index); break;
        case WakeFrame: StandUp(s); break;
        case Walking: Walk(Index); break;
    }
}
