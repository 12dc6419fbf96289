#include "objects/bosses/Vrakn.h"

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "core/Transitions.h"
#include "objects/enemies/EnemyStep.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "world/Tiles.h"

namespace {

enum Stage : int16 { kSpawned = 0, kIntro = 1, kRoaming = 2, kStruck = 8, kShown = 9 };

// It moves diagonally: (MoveX, MoveY) in units of its Speed, by Direction.
struct Diagonal {
    float x, y;
};
constexpr Diagonal kVraknSteps[] = {{0, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

constexpr int kBossLoop = 1;  // ambient loop "Boss1"
// The red of its box: before the intro it only hurts the hero's touch; from
// the intro on a stab opens a window.
constexpr int16 kUnmet = Collide::Trap;
constexpr int16 kMet = Collide::SwordImmune;
constexpr int kBoxGreen = 1;
constexpr int16 kFullHealth = 4;
constexpr int16 kLastHealth = 1;  // its window shows the weakened poses and lets the silver arrow in

constexpr int kIntroImage = 1;
constexpr int kLastStrikeImage = 4;  // a window draws 1..4; a weakened one flickers on to 4 and 5
constexpr int16 kHeroTwoHanded = 5;
constexpr int16 kHeroWalking = 1;
constexpr float kIntroBelowMiddle = 200;
constexpr float kRelicAboveHead = 20;
constexpr int kRaisedRelicId = 67;

constexpr int16 kDeathPasses = 180;
constexpr Colour kDeathKey = Opaque(228, 92, 16);  // the colour that flickers while it dies

void Show(const Sprite& s, int image) {
    ImagePut(VraskonImages(image), SpriteLayer, s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size, s.YPos + s.Size);
}

// The hero with all eight pieces walks in: he holds them up, frozen, while
// the boss shows itself in front of him and cries.
void BeginIntro(Sprite& s) {
    s.Stage = kIntro;
    Game.InputLock = 1;
    Player.Frame = kHeroTwoHanded;
    Player.Direction = kSouth;
    s.XPos = static_cast<float>(Game.ScreenWidth) / 2.0f;
    s.YPos = static_cast<float>(Game.ScreenHeight) / 2.0f + kIntroBelowMiddle;
    PlayMusic(kMusicPause);
    PlaySound("BossHit", -1);
    PlaySound("Vrakn", -1);
    SpawnSprite("L-Hal", Player.XPos, Player.YPos - Player.SpriteSize - kRelicAboveHead, 0, kRaisedRelicId, 0, 0);
    s.Misc = kMet;
}

// The page keeps the intro's last frame until the cry has ended; a cry that
// never opened counts as ended.
void EndIntro(Sprite& s) {
    WaitForSoundEnd(SoundHandles(kSoundVrakn));
    Game.InputLock = 0;
    s.Stage = kRoaming;
    s.AnimationDelay = 0;
    Player.Frame = kHeroWalking;
    FaceAwayFromEdge();
    PlayMusic(kMusicResume);
}

// Turns before the step, so the box may stick out by one step; fires only
// once the fight has begun.
void Roam(Sprite& s) {
    if (s.XPos + s.Size > Game.FieldRight || s.XPos - s.Size < Game.FieldLeft) s.MoveX = -s.MoveX;
    if (s.YPos + s.Size > Game.FieldBottom || s.YPos - s.Size < Game.FieldTop) s.MoveY = -s.MoveY;
    s.XPos += s.MoveX;
    s.YPos += s.MoveY;
    s.Counter = static_cast<int16>(s.Counter + 1);
    if (s.Counter == s.MaxCount) {
        s.Counter = 0;
        if (s.Misc == kMet) SpawnSprite("FireB", s.XPos, s.YPos, 0, 0, 0, 0);
    }
}

// Each window costs it one point; a weakened window that passes unpunished
// gives it all of them back.
void EndWindow(Sprite& s) {
    s.Stage = kRoaming;
    s.Hurt = 0;
    s.AnimationDelay = 0;
    s.Health = s.Health == kLastHealth ? kFullHealth : static_cast<int16>(s.Health - 1);
}

}  // namespace

void InitVrakn(Sprite& s, int, const SpawnArgs&) {
    // Kept as the boss has always started: x from the height, y from the width.
    // Its opening scene moves it to its real place before the fight.
    s.XPos = static_cast<float>(Game.ScreenHeight) / 2.0f;
    s.YPos = static_cast<float>(Game.ScreenWidth) / 2.0f;
    s.Health = kFullHealth;
    s.Damage = 2.0f;
    s.Speed = 3.0f;
    s.Size = ToInt16(2.25f * static_cast<float>(HeroSize()));
    s.MaxDelay = 100;
    s.Stage = kSpawned;
    s.MaxCount = 60;
    s.Direction = RandomWhole(4, 1);
    const Diagonal& step = kVraknSteps[s.Direction];
    s.MoveX = step.x * s.Speed;
    s.MoveY = step.y * s.Speed;
    s.Misc = kUnmet;
    s.Hostile = 1;
}

// ---------------------------------------------------------------- per frame

void UpdateVrakn(int Index) {
    Sprite& s = Sprites(Index);
    switch (s.Stage) {
        case kSpawned:
            PlaySound("", kBossLoop);
            s.Stage = kRoaming;
            break;
        case kIntro:
            Show(s, kIntroImage);
            s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
            if (s.AnimationDelay == s.MaxDelay) EndIntro(s);
            break;
        case kRoaming:
            if (IsPlayerInPlayfield() == 1 && s.Misc == kUnmet && Player.HalvorinPieces == kRelicPieces)
                BeginIntro(s);
            else
                Roam(s);
            break;
        case kStruck:
            s.Frame = static_cast<int16>(RandomRange(kLastStrikeImage, 1, 0));
            PlaySound(s.Health == kLastHealth ? "Kill" : "Hit", -1);
            PlaySound("BossHit", -1);
            s.Stage = kShown;
            s.Hurt = -1;
            break;
        case kShown:
            if (s.Health == kLastHealth) {
                PaintSpriteBox(Index, ColorRgb(Collide::FinalBoss, kBoxGreen, Index));
                if (s.Frame <= kLastStrikeImage) s.Frame = static_cast<int16>(RandomRange(2, kLastStrikeImage, 0));
            }
            Show(s, s.Frame);
            s.AnimationDelay = static_cast<int16>(s.AnimationDelay + 1);
            if (s.AnimationDelay == s.MaxDelay) EndWindow(s);
            break;
        default:
            break;
    }

    // A strike that lands while the hero stands frozen for the intro (a stab
    // begun as he stepped in) is lost: the intro always runs to its end and
    // gives him back his input.
    if (s.Stage == kIntro && s.Hurt > 0) s.Hurt = 0;
    if (s.Hurt == 0) {
        PaintSpriteBox(Index, ColorRgb(s.Misc, kBoxGreen, Index));
    } else if (s.Hurt > 0) {
        s.Stage = kStruck;  // unseen and untouchable until its window opens next pass
    }
}

// The death counts its own passes: the fireball count goes on beside it
// while the boss roams, and must not keep it from its end.
void KillVrakn(int Index) {
    Sprite& s = Sprites(Index);
    if (s.Frame2 == 0) {
        PlaySound("", 0);
        PlayMusic(kMusicPause);
        s.Frame2 = 1;
    }
    s.Counter2 = static_cast<int16>(s.Counter2 + 1);
    const int blue = static_cast<int>(RandomRange(254, 0, 0));
    const int green = static_cast<int>(RandomRange(254, 0, 0));
    const int red = static_cast<int>(RandomRange(254, 0, 0));
    const Handle flicker = SwapColor(VraskonImages(s.Frame), kDeathKey, ColorRgb(red, green, blue));
    ImagePut(flicker, SpriteLayer, s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size, s.YPos + s.Size);
    ImageFree(flicker);
    if (s.Counter2 == kDeathPasses) {
        PlaySound("Vrakn", -1);
        SpawnSprite("Spark", s.XPos, s.YPos, 0, 0, 0, 0);
        SpawnSprite("Halp", s.XPos, s.YPos, 0, 0, 0, 0);
        RemoveSprite(Index);
        PlaySound("BossHit", -1);
    }
}
