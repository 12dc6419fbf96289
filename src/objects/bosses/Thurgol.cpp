#include "objects/bosses/Thurgol.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "objects/enemies/EnemyStep.h"
#include "sound/Audio.h"
#include "sprites/Probes.h"
#include "sprites/Wander.h"

namespace {

enum Stage { kSpawned = 0, kActive = 1 };
constexpr int kBossLoop = 3;       // ambient loop "Boss2"
constexpr int kBombWeapon = 3;     // the hero's bomb in Weapons
constexpr int kSwallowFrame = 3;
constexpr float kSideWidth = 1.7f; // facing east or west its picture is that many half sizes wide

void Draw(const Sprite& s, int frame) {
    const float half = s.Direction == kEast || s.Direction == kWest ? kSideWidth * s.Size : s.Size;
    ImagePut(ThurgolImages(s.Direction, frame), SpriteLayer, s.XPos - half, s.YPos - s.Size, s.XPos + half,
             s.YPos + s.Size);
}

}  // namespace

void InitThurgol(Sprite& s, int, const SpawnArgs&) {
    s.Health = 2;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = 1.8f;
    s.MaxDelay = 10;
    s.Frame = 1;
    s.Direction = RandomWhole(4, 1);
    s.MaxCount = RandomWhole(50, 30);
    s.MaxCount2 = 60;
    s.WalkBase = 50;
    s.WalkRange = 70;
    s.LootGroup = 4;
    s.Hostile = 1;
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

void UpdateThurgol(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Stage == kSpawned) {
        PlaySound("", kBossLoop);
        s.Stage = kActive;
    }
    if (s.Hurt == 0) {
        // Walking, or standing stunned: the walk counts the stun down. Its
        // mouth on a bomb starts a swallow; a blast at a corner stuns it.
        WanderSprite(4, Index, s.WalkRange, s.WalkBase, 0);
        CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
        if (AnimationDueCounted(s)) ToggleFrame(s.Frame);
        Draw(s, s.Frame);
        // Only while stunned can the sword reach it; shots pass through.
        if (s.Stunned > 0) PaintSpriteBox(Index, ColorRgb(Collide::SwordImmune, 0, Index));
    } else if (s.Stunned > 0) {
        // A stab while stunned.
        PlaySound("Hit", -1);
        s.Health = 0;
    } else {
        // Swallowing: the bomb is gone without exploding, and the hero gets his
        // items back only when the lizard has swallowed it.
        Weapons(kBombWeapon).Active = 0;
        Player.PrimaryAttacking = 0;
        s.Counter2 = static_cast<int16>(s.Counter2 + 1);
        if (s.Counter2 >= s.MaxCount2) {
            s.Counter2 = 0;
            s.Health = static_cast<int16>(s.Health - 1);
            s.Hurt = 0;
            Player.SecondaryAttacking = 0;
        }
        Draw(s, kSwallowFrame);
    }
}
