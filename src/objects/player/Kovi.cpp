// The hero, for now the least the engine needs: the walk animation and the
// body in the collision image, a plain picture, a play field he cannot leave,
// a sword thrust that ends at once, damage without throw-back and a short
// death. The player-character issue replaces this file.
#include "objects/player/Kovi.h"

#include <algorithm>
#include <cstdlib>

#include "core/Cleared.h"
#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Save.h"
#include "sound/Audio.h"
#include "world/Draw.h"

namespace {

constexpr int kHeroGreen = 254;

// The hero's body: a square cut along both diagonals into its four sides, so
// that whoever touches it reads the side in the blue part.
void PaintBody() {
    const int half = Player.SpriteSize - 2;
    const float cx = Player.XPos, cy = Player.YPos;
    for (int dy = -half; dy <= half; ++dy) {
        const int inner = std::abs(dy);
        const int middleSide = dy < 0 ? 1 : 3;
        if (inner < half) {
            DrawLine(cx - half, cy + dy, cx - inner - 1, cy + dy, ColorRgb(0, kHeroGreen, 4));
            DrawLine(cx + inner + 1, cy + dy, cx + half, cy + dy, ColorRgb(0, kHeroGreen, 2));
        }
        DrawLine(cx - inner, cy + dy, cx + inner, cy + dy, ColorRgb(0, kHeroGreen, middleSide));
    }
}

}  // namespace

void DrawPlayer() {
    ImageSetDest(CollisionImage);
    const int half = Player.SpriteSize;
    if (Player.PrimaryAttacking == 1) {
        DrawLine(Player.XPos - half, Player.YPos - half, Player.XPos + half, Player.YPos + half,
                 ColorRgb(0, kHeroGreen, Player.Direction), LineMode::BoxFill);
        return;
    }
    if (Player.AnimationDelay >= Player.MaxDelay) {
        Player.AnimationDelay = 0;
        Player.Frame = Player.Frame == 1 ? 2 : 1;
    } else if (Player.AnimationEnabled == 1) {
        Player.AnimationDelay += 1;
    }
    if (Player.GulporumLocked == 0 && Player.OnRaft == 0) PaintBody();
}

void DrawPlayerImage(Handle Dest) {
    ImageSetDest(Dest);
    const int d = std::clamp<int>(Player.Direction, 1, 4);
    const int f = std::clamp<int>(Player.Frame, 1, 5);
    const int tunic = std::clamp<int>(Player.Ring, 1, 3);
    Handle picture = PlayerImages(d, f, tunic);
    if (picture <= 0) picture = PlayerImages(d, f, 1);
    if (picture <= 0) picture = PlayerImages(d, 1, 1);
    const int half = Player.SpriteSize;
    if (picture > 0) {
        ImagePut(picture, Player.XPos - half, Player.YPos - half, Player.XPos + half, Player.YPos + half);
    } else {
        DrawLine(Player.XPos - half, Player.YPos - half, Player.XPos + half, Player.YPos + half,
                 ColorRgb(184, 248, 24), LineMode::BoxFill);
    }
}

// Keeps the hero inside the play field; exits, walls and pickups come later.
void HandlePlayerContact() {
    const float half = Player.SpriteSize;
    Player.XPos = std::clamp<float>(Player.XPos, Game.FieldLeft + half, Game.FieldRight - 1 - half);
    Player.YPos = std::clamp<float>(Player.YPos, Game.FieldTop + half, Game.FieldBottom - 1 - half);
}

void UpdatePlayerSword() {
    if (Player.PrimaryAttacking == 0) return;
    Weapons(1).Active = 0;
    Player.PrimaryAttacking = 0;
    Player.MovementEnabled = 1;
}

void HurtPlayer() {
    if (Player.IsHurt <= 0 || Player.IsHurt >= 10) return;
    Player.Health -= Player.IsHurt * Player.DamageFactor;
    Game.HurtCooldown = 5;
    Player.IsHurt = 0;
    if (Player.Health <= 0) KillPlayer();
}

void KillPlayer() {
    Player.DeathWaitDone = 0;
    Player.Deaths = static_cast<int16>(Player.Deaths + 1);
    SaveGame("Death Save");
    ResetClearedZones();
    PlayMusic(-3);
    PlaySound("", 0);
    ClearAllObjects();
    DrawZone(MapLayer, TopLayer, 0, 1);
    DrawFrame();
    const int pause = EventTimerFor(EventDeathPause);
    EventTimerSwitch(pause, TimerSwitch::On);
    while (Player.DeathWaitDone != 1) ClockDelay(1.0 / 60);
    EventTimerSwitch(pause, TimerSwitch::Off);
    PlayMusic(4);
    Game.RedrawHUD = 1;
    Game.GameOver = 1;
    EventTimerSwitch(GameOverTimer, TimerSwitch::On);
    DrawFrame();
}

void EndDeathPause() {
    Player.DeathWaitDone = 1;
    Player.IsHurt = 0;
}

void ProbeAhead(Colour& Colour1, Colour& Colour2) {
    ImageSetSource(CollisionImage);
    const float x = Player.XPos, y = Player.YPos;
    const float s = Player.SpriteSize, o = Player.CheckOffset;
    switch (Player.Direction) {
        case 1:
            Colour1 = PixelRead(x - s + o, y - s);
            Colour2 = PixelRead(x + s - o, y - s);
            break;
        case 2:
            Colour1 = PixelRead(x + s, y - s + o);
            Colour2 = PixelRead(x + s, y + s - o);
            break;
        case 3:
            Colour1 = PixelRead(x - s + o, y + s);
            Colour2 = PixelRead(x + s - o, y + s);
            break;
        case 4:
            Colour1 = PixelRead(x - s, y - s + o);
            Colour2 = PixelRead(x - s, y + s - o);
            break;
        default:
            break;
    }
}
