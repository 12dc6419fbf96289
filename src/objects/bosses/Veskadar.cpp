#include "objects/bosses/Veskadar.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hurt.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"

namespace {

enum GiantStage { kSpawned = 0, kDrifting = 1, kSplit = 2 };
enum Picture { kGiant = 1, kSmall = 2 };
constexpr int kBossLoop = 4;  // ambient loop "Boss3"
constexpr int kMostSmall = 4;

// The frame steps after MaxDelay passes, counted before the test.
void Animate(Sprite& s) {
    if (AnimationDueCounted(s)) ToggleFrame(s.Frame);
}

}  // namespace

void InitVeskadar(Sprite& s, int, const SpawnArgs&) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 2.0f;
    s.Size = ToInt16(2.5f * static_cast<float>(HeroSize()));
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.Hostile = 1;
}

void InitSmallVeskadar(Sprite& s, int, const SpawnArgs& a) {
    s.Health = 8;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.WalkBase = 50;
    s.WalkRange = 100;
    s.ControlLoc = a.Value2;
    s.LootGroup = 4;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

void UpdateVeskadar(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Stage == kSpawned) {
        PlaySound("", kBossLoop);
        s.Stage = kDrifting;
    }
    switch (s.Stage) {
        case kDrifting:
            // Only blasts and flames at its leading corners wear it down; the
            // trap class keeps the sword and shots off and hurts the hero.
            WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);
            Animate(s);
            PutEnemyImage(Index, VeskadarImages(kGiant, s.Frame));
            PaintSpriteBox(Index, ColorRgb(Collide::Trap, 1, Index));
            return;
        case kSplit: {
            // The flute splits it: its health counts the small ones, which the
            // kill handling counts down as they die.
            const int count = static_cast<int>(RandomRange(kMostSmall, 1, 0));
            s.Health = static_cast<int16>(count);
            PlaySound("BossHit", -1);
            PlaySound("Hit", -1);
            const float x = s.XPos, y = s.YPos;
            for (int i = 0; i < count; ++i) SpawnSprite("MVesk", x, y, 0, 0, static_cast<float>(Index), 0);
            RemoveSprite(Index);
            return;
        }
        default:
            return;
    }
}

void UpdateSmallVeskadar(int Index) {
    Sprite& s = Sprites(Index);
    Animate(s);
    WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);  // it drifts on while hurt
    if (s.Hurt == 0)
        DrawEnemy(Index, VeskadarImages(kSmall, s.Frame));
    else
        HurtSprite(Index, VeskadarImages(kSmall, s.Frame), ColorRgb(255, 160, 68), 0, 0);
}
