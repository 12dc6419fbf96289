// Damage to the hero. Detectors only record it (IsHurt, ThrowbackDirection);
// it is applied here, once, followed by the throw-back: eleven passes of big
// steps away from the attacker, each followed by a push out of walls and
// water, then a short cool-down. At no health the death sequence runs.
#include "objects/player/Hurt.h"

#include "core/Cleared.h"
#include "core/Collide.h"
#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "objects/player/Footing.h"
#include "objects/player/Image.h"
#include "objects/player/Raft.h"
#include "sound/Audio.h"
#include "world/Draw.h"

namespace {

// IsHurt: below 10 damage waiting, 10 the throw-back running, 20 its end.
constexpr float kThrowbackRunning = 10;
constexpr float kHurtEnding = 20;
constexpr float kHarmlessTouch = 0.1f;  // throws back, costs nothing
constexpr int kThrowbackPasses = 11;
constexpr int kCooldownPasses = 5;
constexpr int kPushOutTries = 120;
constexpr int kFieldMargin = 5;         // closer than this to an edge ...
constexpr int kFieldReturn = 6;         // ... puts him this far from it
constexpr float kThrowbackStepFactor = 4;  // the step is 4 x MovementSpeed

constexpr int kDeathTuneTrack = 4;
constexpr int kSpinSteps = 16;
constexpr double kSpinDelay = 0.05;
constexpr int kFadeStep = 50;
constexpr int kFadeLast = 250;
constexpr int kStatusBarHeight = 200;

int RedAt(double x, double y) { return ColorRed(PixelRead(x, y)); }

// The hold-up pose (frames 4 and 5): nothing may hurt the hero while he holds
// an item up.
bool HoldingItemUp() { return Player.Frame == 4 || Player.Frame == 5; }

// The raft carries a rider on: a hit costs him health but throws him nowhere,
// and Counter counts the ride's passes, not a throw-back's.
bool Riding() { return Player.OnRaft != 0; }

// ---------------------------------------------------------------- throw-back

// Whether a step of d towards (dx, dy) would carry his leading edge over a
// wall onto an exit: the step is judged by the point ahead of his centre, and
// a wall thinner than the step (a wood's last row above a page's edge) would
// be passed and the exit beyond taken, into whatever stands there.
bool OverAWallOntoAnExit(float x, float y, float dx, float dy, float d) {
    const float edge = Player.SpriteSize;
    if (RedAt(x + dx * (edge + d), y + dy * (edge + d)) != Collide::Exit) return false;
    for (float a = edge + 1; a < edge + d; ++a)
        if (RedAt(x + dx * a, y + dy * a) == Collide::Wall) return true;
    return false;
}

// One big step in ThrowbackDirection, made only when the point that far ahead
// of the centre holds nothing (red 0: free floor or the hero's own class) and
// the step does not carry him over a wall onto an exit.
void StepBack() {
    const float d = kThrowbackStepFactor * Player.MovementSpeed;
    const float x = Player.XPos, y = Player.YPos;
    const auto open = [&](float dx, float dy) {
        return RedAt(x + dx * d, y + dy * d) == Collide::Free && !OverAWallOntoAnExit(x, y, dx, dy, d);
    };
    switch (Player.ThrowbackDirection) {
        case kNorth:
            if (open(0, -1)) Player.YPos -= d;
            break;
        case kEast:
            if (open(1, 0)) Player.XPos += d;
            break;
        case kSouth:
            if (open(0, 1)) Player.YPos += d;
            break;
        case kWest:
            if (open(-1, 0)) Player.XPos -= d;
            break;
        default:
            break;
    }
}

void KeepInField() {
    const float s = Player.SpriteSize;
    if (Player.YPos < Game.FieldTop + s + kFieldMargin) Player.YPos = Game.FieldTop + s + kFieldReturn;
    if (Player.XPos > Game.FieldRight - s - kFieldMargin) Player.XPos = Game.FieldRight - s - kFieldReturn;
    if (Player.YPos > Game.FieldBottom - s - kFieldMargin) Player.YPos = Game.FieldBottom - s - kFieldReturn;
    if (Player.XPos < Game.FieldLeft + s + kFieldMargin) Player.XPos = Game.FieldLeft + s + kFieldReturn;
}

// The four sides of the hero's box, each probed one pixel outside it, and the
// way a blocked side pushes him.
struct PushSide {
    float dx, dy;      // the probe, in units of SpriteSize + 1 from the centre
    float pushX, pushY;
};
constexpr PushSide kPushSides[] = {
    {-1, 0, 1, 0},   // left
    {1, 0, -1, 0},   // right
    {0, -1, 0, 1},   // top
    {0, 1, 0, -1},   // bottom
};

// Moves the hero pixel by pixel out of walls and water. A wall pushes in every
// try; water only until its side has once been found free, so that a hero
// thrown onto a shore is not carried across it.
void PushOut() {
    bool free[4] = {false, false, false, false};
    const float reach = Player.SpriteSize + 1.0f;
    for (int tries = 0; tries < kPushOutTries; ++tries) {
        for (int i = 0; i < 4; ++i) {
            const PushSide& side = kPushSides[i];
            const int red = RedAt(Player.XPos + side.dx * reach, Player.YPos + side.dy * reach);
            if (red == Collide::Wall || (red == Collide::Water && !free[i])) {
                Player.XPos += side.pushX;
                Player.YPos += side.pushY;
            } else {
                free[i] = true;
            }
        }
        if (free[0] && free[1] && free[2] && free[3]) return;
    }
}

// The push out judges four points only, one on each side: deep in a wall,
// or with a wall on one side and the page's edge on the other, it leaves him
// in the wall or pushes him off the page. Where it leaves him unable to
// stand he goes to the spot nearest to where the throw put him that is.
void ThrowbackPass() {
    ImageSetSource(CollisionImage);
    StepBack();
    KeepInField();
    const float thrownX = Player.XPos, thrownY = Player.YPos;
    PushOut();
    if (!HeroStandsAt(Player.XPos, Player.YPos)) {
        if (const std::optional<HeroSpot> spot = NearestStanding(thrownX, thrownY)) {
            Player.XPos = spot->x;
            Player.YPos = spot->y;
        }
    }
    Player.Counter = static_cast<int16>(Player.Counter + 1);
    if (Player.Counter >= kThrowbackPasses) Player.IsHurt = kHurtEnding;
}

void EndHurt() {
    Game.InputLock = 0;
    Game.RedrawHUD = 1;
    Game.HurtCooldown = kCooldownPasses;
    Player.IsHurt = 0;
    Player.ThrowbackDirection = 0;
    if (!Riding()) Player.Counter = 0;
    Player.MovementEnabled = 1;
}

void ApplyDamage() {
    Game.InputLock = 1;
    if (!Riding()) Player.Counter = 0;
    if (Player.Invincible == 0 && Player.IsHurt != kHarmlessTouch)
        Player.Health -= Player.DamageFactor * Player.IsHurt;
    PlaySound("Hurt", -1);
    if (Player.Health <= 0) KillPlayer();
    // A held hero is not thrown: the hurt ends in this same call.
    Player.IsHurt = Player.GulporumLocked != 0 ? kHurtEnding : kThrowbackRunning;
    Weapons(1).Active = 0;
    Player.PrimaryAttacking = 0;
}

// ---------------------------------------------------------------- death

void ShowHero() {
    DrawPlayerImage(SpriteLayer);
    DrawFrame();
}

// The first pause: the hero stands in the emptied zone until event 8 ends the
// wait. Its timer is bound once and reused by every later death.
void DeathPause() {
    const int timer = EventTimerFor(EventDeathPause);
    EventTimerSwitch(timer, TimerSwitch::On);
    while (Player.DeathWaitDone != 1) {
        ShowHero();
        ServiceEvents();
    }
    EventTimerSwitch(timer, TimerSwitch::Off);
}

// Sixteen quarter turns counter-clockwise; he ends facing south again.
void Spin() {
    PlayMusic(kDeathTuneTrack);
    for (int step = 0; step < kSpinSteps; ++step) {
        ClearLayer(SpriteLayer, true);
        Player.Direction = static_cast<int16>(Player.Direction - 1);
        if (Player.Direction == 0) Player.Direction = kWest;
        ShowHero();
        ClockDelay(kSpinDelay);
    }
}

// The status bar lays a darker veil over the play field at each step.
void FadeOut() {
    for (int alpha = 0; alpha <= kFadeLast; alpha += kFadeStep) {
        Game.AlphaEffect = static_cast<int16>(alpha);
        Game.RedrawHUD = 1;
        DrawFrame();
    }
    FillOpaqueBox(HudLayer, 0, kStatusBarHeight, Game.ScreenWidth, Game.ScreenHeight, ColorRgb(4, 4, 4));
    DrawFrame();
}

// Three puffs, each drawn over the last, the whole status layer greyed after
// each. The grey copy replaces the layer; the copy function frees the old one.
void DeathPuff() {
    float s = Player.SpriteSize;
    for (int k = 1; k <= 3; ++k) {
        if (DeathImages(k) != 0)
            ImagePut(DeathImages(k), HudLayer, Player.XPos - s, Player.YPos - s, Player.XPos + s, Player.YPos + s);
        HudLayer = MakeGreyCopy(HudLayer);
        DrawFrame();
        s = 0.75f * s * static_cast<float>(k);
    }
}

}  // namespace

void HurtPlayer() {
    if (Player.IsHurt == 0) return;
    if (Player.IsHurt > 0 && Player.IsHurt < kThrowbackRunning) {
        // Damage that reached him in the pass his hold-up began is dropped.
        if (HoldingItemUp()) {
            Player.IsHurt = 0;
            Player.ThrowbackDirection = 0;
            return;
        }
        ApplyDamage();
    }
    // A rider is not thrown either: the raft carries him on, and a throw-back
    // under way when he boarded ends there.
    if (Player.IsHurt == kThrowbackRunning && Riding()) Player.IsHurt = kHurtEnding;
    if (Player.IsHurt == kThrowbackRunning) ThrowbackPass();
    // 20 ends the hurt; so does any value no detector writes, which would
    // otherwise keep the hero untouchable for good.
    if (Player.IsHurt != kThrowbackRunning) EndHurt();
}

void KillPlayer() {
    // A dead hero waiting for the game-over screen can still be hit (a bomb he
    // laid, a key held): one death, one death save.
    if (Game.GameOver != 0) return;
    // He falls where the raft had him; a ride left running would carry him on
    // into the zone he continues in.
    if (Riding()) EndRide();
    Game.RedrawHUD = 1;
    Player.Direction = kSouth;
    Player.PrimaryAttacking = 0;
    Player.Frame = 1;
    Player.IsHurt = 0;
    Player.DeathWaitDone = 0;
    Player.ThrowbackDirection = 0;
    Player.Counter = 0;
    Player.Deaths = CountPlus(Player.Deaths, 1);

    SaveGame("Death Save");
    ResetClearedZones();

    PlayMusic(kMusicStop);
    PlaySound("", 0);
    ClearAllObjects();
    DrawZone(MapLayer, TopLayer, 0, 1);
    DrawFrame();

    DeathPause();
    Spin();
    FadeOut();
    DeathPuff();

    Game.RedrawHUD = 1;
    Game.GameOver = 1;
    EventTimerSwitch(GameOverTimer, TimerSwitch::On);
    DrawFrame();
    // DeathWaitDone stays 1 until play resumes: the room lock-down and the
    // cleared-zone list keep still while "GAME OVER" shows, and whatever puts
    // the hero back on his feet (the game-over screen, START, loading the
    // save) sets it to 0 again.
}

void EndDeathPause() {
    Player.DeathWaitDone = 1;
    Player.IsHurt = 0;
}
