#include "objects/enemies/Magrusk.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/Hurt.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"
#include "world/Tiles.h"

namespace {

// The red wizard's phases.
enum RedStage { kChoosing = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3, kAway = 4 };
constexpr int kFadeStep = 5;       // alpha per frame of a fade
constexpr int kOpaque = 255;       // the fade-in ends fully drawn
constexpr int kShownFrames = 90;   // also where the fade-out stops: it vanishes at alpha 90
constexpr int kBoltFrame = 40;
constexpr int kAwayBase = 100, kAwayRange = 50;

// The blue wizard's phases.
enum BlueStage { kWalking = 0, kGhostStart = 1, kGhost = 2, kLanding = 3 };
constexpr int kGhostAlpha = 128;
constexpr float kWalkSpeed = 2, kGhostSpeed = 4;
constexpr int kWalkRange = 50, kWalkBase = 30;
constexpr int kGhostRange = 70, kGhostBase = 50;
constexpr float kGhostChance = 1;  // percent per walking frame

// The blue set of the pictures follows the four red directions.
constexpr int kBlueSet = 4;

Colour RedFlash() { return ColorRgb(255, 160, 68); }
Colour BlueFlash() { return ColorRgb(104, 136, 255); }

Handle RedImage(const Sprite& s) { return MagruskImages(s.Direction, s.Frame); }
Handle BlueImage(const Sprite& s) { return MagruskImages(s.Direction + kBlueSet, s.Frame); }

// Fading in it is touchable by the sword only; shown and fading out, by
// everything that hits an ordinary enemy.
Colour SwordOnlyColour(int Index) { return ColorRgb(Collide::Armoured, 1, Index); }

void HurtRed(int Index) { HurtSprite(Index, RedImage(Sprites(Index)), RedFlash(), 0, 0); }

// A fade frame: the copy is made and freed even while the flash draws instead.
void DrawFaded(int Index) {
    const Sprite& s = Sprites(Index);
    const Handle copy = FadedCopy(RedImage(s), s.Counter);
    if (s.Hurt == 0)
        PutEnemyImage(Index, copy);
    else
        HurtRed(Index);
    ImageFree(copy);
}

void ChooseSpot(int Index) {
    Sprite& s = Sprites(Index);
    s.YPos = RandomRange(static_cast<float>(Game.FieldBottom - s.Size - Game.FieldTop), Game.FieldTop, 0);
    s.XPos = RandomRange(static_cast<float>(Game.FieldRight - s.Size - Game.FieldLeft), Game.FieldLeft, 0);
    s.Direction = ToInt16(RandomRange(4, 1, 0));
    s.Counter = 0;
    s.MaxCount = kOpaque;
    if (IsSpotFree(Index, 0, 0, 0) == 1) s.Stage = kFadingIn;
}

// Every change of phase cuts a running flash off.
void EnterStage(Sprite& s, int stage, int counter, int maxCount) {
    s.Stage = ToInt16(stage);
    s.Counter = ToInt16(counter);
    s.MaxCount = ToInt16(maxCount);
    s.Hurt = 0;
}

}  // namespace

void InitRedMagrusk(Sprite& s, int, const SpawnArgs&) {
    // It picks its own spot on its first frame: the spawn position is not kept.
    s.XPos = 0;
    s.YPos = 0;
    s.Health = 4;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.MaxDelay = 5;
    s.Frame = 1;
    s.LootGroup = 2;
    s.Hostile = 1;
}

void InitBlueMagrusk(Sprite& s, int, const SpawnArgs&) {
    s.Health = 10;
    s.Damage = 2.0f;
    s.Size = HeroSize();
    s.Speed = kWalkSpeed;
    s.MaxDelay = 5;
    s.Frame = 1;
    StartWander(s, kWalkRange, kWalkBase);
    s.LootGroup = 1;
    s.Hostile = 1;
    StepFromDirection(s);
}

// ---------------------------------------------------------------- per frame

void UpdateRedMagrusk(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kChoosing:
            ChooseSpot(Index);
            return;
        case kFadingIn:
            s.Counter = ToInt16(s.Counter + kFadeStep);
            CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
            if (s.Active != 1) return;
            if (s.Hurt == 0) {
                const Handle copy = FadedCopy(RedImage(s), s.Counter);
                PutEnemyImage(Index, copy);
                ImageFree(copy);
            } else {
                HurtRed(Index);
            }
            PaintSpriteBox(Index, SwordOnlyColour(Index));
            if (s.Counter == s.MaxCount) EnterStage(s, kShown, 0, kShownFrames);
            return;
        case kShown:
            if (AnimationDue(s)) ToggleFrame(s.Frame);
            CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
            if (s.Active != 1) return;
            s.Counter = ToInt16(s.Counter + 1);
            // The bolt leaves the way the wizard faces, wherever the hero is.
            if (s.Counter == kBoltFrame) SpawnSprite("Magic", s.XPos, s.YPos, s.Direction, 0, 0, 0);
            if (s.Counter >= s.MaxCount) EnterStage(s, kFadingOut, kOpaque, s.MaxCount);
            if (s.Hurt == 0) {
                PutEnemyImage(Index, RedImage(s));
                PaintSpriteBox(Index, EnemyColour(Index));
            } else {
                HurtRed(Index);
            }
            return;
        case kFadingOut:
            s.Counter = ToInt16(s.Counter - kFadeStep);
            CheckSpriteContact(s.XPos, s.YPos, s.Size, Index);
            if (s.Active != 1) return;
            DrawFaded(Index);
            PaintSpriteBox(Index, EnemyColour(Index));
            if (s.Counter == s.MaxCount)
                EnterStage(s, kAway, 0, static_cast<int>(RandomRange(kAwayRange, kAwayBase, 0)));
            return;
        case kAway:
            s.Counter = ToInt16(s.Counter + 1);
            if (s.Counter == s.MaxCount) s.Stage = kChoosing;
            return;
        default:
            return;
    }
}

void UpdateBlueMagrusk(int Index) {
    Sprite& s = Sprites(Index);
    const Handle copy = ImageCopy(BlueImage(s), 32);
    switch (s.Stage) {
        case kWalking:
            WanderSprite(4, Index, s.WalkRange, s.WalkBase, 1);
            // Drawn on every walking frame; an attacking wizard stays solid.
            if (Chance(kGhostChance) == 1 && s.Attacking == 0) s.Stage = kGhostStart;
            break;
        case kGhostStart:
            // Counter equal to MaxCount: the next wander begins a walk at once.
            s.Speed = kGhostSpeed;
            s.Counter = 0;
            s.MaxCount = 0;
            s.WalkRange = kGhostRange;
            s.WalkBase = kGhostBase;
            s.Stage = kGhost;
            s.Attacking = 0;
            break;
        case kGhost:
            WanderSprite(8, Index, s.WalkRange, s.WalkBase, 0);
            if (s.Counter == s.MaxCount) s.Stage = kLanding;
            FadeImage(copy, kGhostAlpha);
            break;
        case kLanding:
            if (IsSpotFree(Index, 0, 0, 0) == 1) {
                s.Speed = kWalkSpeed;
                s.Counter = 0;
                s.MaxCount = ToInt16(RandomRange(kWalkRange, kWalkBase, 0));
                s.Direction = ToInt16(RandomRange(4, 1, s.Direction));  // always turns
                s.WalkRange = kWalkRange;
                s.WalkBase = kWalkBase;
                s.Stage = kWalking;
            } else {
                s.Stage = kGhostStart;
            }
            break;
        default:
            break;
    }
    // The volley timer is shared: the first attacker switches it on, and any
    // wizard that stops attacking switches it off for all.
    if (s.SegmentHealth == 0 && s.Attacking == 1) {
        EventTimerSwitch(MagruskTimer, TimerSwitch::On);
        s.SegmentHealth = 1;
    } else if (s.SegmentHealth == 1 && s.Attacking == 0) {
        s.SegmentHealth = 0;
        EventTimerSwitch(MagruskTimer, TimerSwitch::Off);
    }
    if (AnimationDue(s)) ToggleFrame(s.Frame);
    if (s.Hurt == 0) {
        PutEnemyImage(Index, copy);
        PaintSpriteBox(Index, EnemyColour(Index));
    } else {
        HurtSprite(Index, BlueImage(s), BlueFlash(), 0, 0);
    }
    ImageFree(copy);
}

void FireBlueMagrusks() {
    // Only between two passes of play: never into a menu, the item screen, a
    // transition or a pending game over. A full projectile table skips the
    // bolt rather than ending the game.
    if (!Loop.BetweenPlayPasses) return;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        const Sprite& s = Sprites(i);
        if (s.Name != "BMagr" || s.Attacking != 1 || s.Health <= 0) continue;
        if (!HasFreeProjectile()) return;
        SpawnSprite("Magic", s.XPos, s.YPos, s.Direction, 0, 0, 0);
    }
}
