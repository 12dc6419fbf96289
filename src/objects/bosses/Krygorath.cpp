#include "objects/bosses/Krygorath.h"

#include "core/Global.h"
#include "core/Math.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kBossLoop = 1;  // the ambient loop of its fight

// Mouth poses, the second index of its pictures.
constexpr int16 kMouthShut = 1, kMouthOpen = 2;
constexpr int kMouthWarning = 15;  // frames the mouth stays open before and after a shot

constexpr int kWalkRange = 300, kWalkBase = 60;
constexpr int kShotRange = 50, kShotBase = 50;

Colour FlashColour() { return ColorRgb(184, 248, 24); }

Handle Picture(const Sprite& s) { return KrygorathImages(s.Frame, s.Frame2); }

// Its box is not centred: (XPos, YPos) is the middle of the upper-left
// quarter of a square of four half sizes.
struct Square {
    float x1, y1, x2, y2;
};
Square BodySquare(const Sprite& s) {
    const float size = s.Size;
    return {s.XPos - size, s.YPos - size, s.XPos + 3 * size, s.YPos + 3 * size};
}

void Animate(Sprite& s) {
    if (AnimationDueCounted(s)) ToggleFrame(s.Frame);
}

// Walks back and forth in the right half of the page; a turn takes a frame
// of its own. Passing a limit turns it on the next frame.
void Pace(Sprite& s) {
    if (s.Counter >= s.MaxCount) {
        s.Counter = 1;
        s.Speed = -s.Speed;
        s.MaxCount = ToInt16(RandomRange(kWalkRange, kWalkBase, 0));
        return;
    }
    s.Counter = ToInt16(s.Counter + 1);
    s.XPos += s.Speed;
    if (s.XPos > Game.FieldRight - 3 * s.Size || s.XPos < Game.ScreenWidth / 2.0f) s.Counter = s.MaxCount;
}

// The mouth opens a little before each shot and shuts a little after it.
void MouthAndFire(Sprite& s) {
    s.Counter2 = ToInt16(s.Counter2 + 1);
    if (s.Counter2 == kMouthWarning) {
        s.Frame2 = kMouthShut;
    } else if (s.Counter2 == s.MaxCount2 - kMouthWarning) {
        s.Frame2 = kMouthOpen;
    } else if (s.Counter2 == s.MaxCount2) {
        SpawnSprite("TFire", s.XPos, s.YPos, 0, 0, 0, 0);
        s.Counter2 = 0;
        s.MaxCount2 = ToInt16(RandomRange(kShotRange, kShotBase, 0));
    }
}

void Draw(int Index) {
    const Sprite& s = Sprites(Index);
    const Square box = BodySquare(s);
    ImagePut(Picture(s), SpriteLayer, box.x1, box.y1, box.x2, box.y2);
    ImageSetDest(CollisionImage);
    DrawLine(box.x1, box.y1, box.x2, box.y2, EnemyColour(Index), LineMode::BoxFill);
}

}  // namespace

void InitKrygorath(Sprite& s, int, const SpawnArgs&) {
    s.Health = 5;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 0.4f;
    s.MaxDelay = 18;
    s.Frame2 = kMouthShut;
    s.Direction = RandomWhole(2, 1);
    s.MaxCount = RandomWhole(kWalkRange, kWalkBase);
    s.MaxCount2 = RandomWhole(kShotRange, kShotBase);
    s.LootGroup = 4;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

// A hurt dragon only flashes: it neither walks, nor counts, nor fires, and
// paints no box, so nothing strikes it again until the flash is over. It is
// never knocked back: it stays on its pacing line.
void UpdateKrygorath(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Hurt != 0) {
        HurtSprite(Index, Picture(s), FlashColour(), 0, 0);
        return;
    }
    if (s.Frame == 0) {  // its first frame starts the fight's loop
        PlaySound("", kBossLoop);
        s.Frame = 1;
    }
    Animate(s);
    Pace(s);
    MouthAndFire(s);
    CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
    Draw(Index);
}
