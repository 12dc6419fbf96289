// The hero's sword: a short thrust out and back in weapon slot 1 and, at full
// health or with the fourth sword, a beam that flies on in slot 2.
#include "objects/player/Sword.h"

#include "core/Global.h"
#include "core/Names.h"
#include "objects/player/Shield.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kThrust = 1, kBeam = 2;
constexpr float kThrustReach = 15;  // the blade jumps this far out at the start
constexpr int kNarrowingWidth = 8;  // WidthMod of a thrust north or south
constexpr int kFourthSword = 4;
constexpr int kBeamFrames = 4;
constexpr int kFieldSlack = 20;     // a beam may fly this far past the field
constexpr int kPageSlack = 25;      // but no closer than this to the page's edge
constexpr int kTopLimit = 225;

// Thrust stages: 0 new, 1 going out, 2 at the far end, 3 coming back, 4 done.
enum ThrustStage { kNew = 0, kOut = 1, kFarEnd = 2, kBack = 3, kDone = 4 };

void Advance(Sprite& blade, float distance) {
    switch (blade.Direction) {
        case kNorth: blade.YPos -= distance; break;
        case kEast: blade.XPos += distance; break;
        case kSouth: blade.YPos += distance; break;
        case kWest: blade.XPos -= distance; break;
        default: break;
    }
}

// The blade's picture: tall for north and south, wide for east and west.
void DrawBlade(const Sprite& blade, int kind) {
    const Handle picture = SwordImages(blade.Direction, kind);
    if (picture == 0) return;  // never filled: nothing to draw
    const float x = blade.XPos, y = blade.YPos;
    ImageSetDest(SpriteLayer);
    if (IsVertical(blade.Direction))
        ImagePut(picture, SpriteLayer, x - 12, y - 20, x + 12, y + 25);
    else
        ImagePut(picture, SpriteLayer, x - 25, y - 10, x + 20, y + 10);
}

void LaunchBeam(const Sprite& blade) {
    if (Weapons(kBeam).Active != 0) return;
    if (Player.Health == static_cast<float>(Player.MaxHealth) || Player.PrimarySelected == kFourthSword)
        SpawnSprite("FlyingSword", blade.XPos, blade.YPos, 0, 0, 0, 0);
}

void StartThrust(Sprite& blade) {
    PlaySound("Slash", -1);
    if (IsVertical(Player.Direction)) Player.WidthMod = kNarrowingWidth;
    Player.MovementEnabled = 0;
    blade.Stage = kOut;
    Advance(blade, kThrustReach);
}

// A step every MaxDelay + 1 passes: the test at the blade, then the move.
void StepThrust(Sprite& blade) {
    if (blade.AnimationDelay != blade.MaxDelay) {
        blade.AnimationDelay = static_cast<int16>(blade.AnimationDelay + 1);
        return;
    }
    blade.AnimationDelay = 0;
    blade.Counter = static_cast<int16>(blade.Counter + 1);
    CheckSwordHit(blade.XPos, blade.YPos, blade.Direction, kThrust);
    if (IsVertical(blade.Direction))
        blade.YPos += blade.MoveY;
    else if (IsHorizontal(blade.Direction))
        blade.XPos += blade.MoveX;
}

void EndThrust(Sprite& blade) {
    blade.Active = 0;
    Player.MovementEnabled = 1;
    Player.PrimaryAttacking = 0;
    Player.WidthMod = 0;
}

void ChangeThrustStage(Sprite& blade) {
    if (blade.Counter != blade.MaxCount + 1) return;
    blade.Stage = static_cast<int16>(blade.Stage + 1);
    blade.Counter = 0;
    if (blade.Stage == kFarEnd) {
        LaunchBeam(blade);
        blade.Stage = kBack;
        if (IsVertical(blade.Direction))
            blade.MoveY = -blade.MoveY;
        else if (IsHorizontal(blade.Direction))
            blade.MoveX = -blade.MoveX;
    } else if (blade.Stage == kDone) {
        EndThrust(blade);
    }
}

void UpdateThrust() {
    Sprite& blade = Weapons(kThrust);
    if (blade.Active != 1) return;
    if (blade.Stage == kNew) StartThrust(blade);
    StepThrust(blade);
    ChangeThrustStage(blade);
    DrawBlade(blade, Player.PrimarySelected);
}

bool BeamOutside(const Sprite& beam) {
    const float x = beam.XPos, y = beam.YPos;
    return x < Game.FieldLeft - kFieldSlack || x < kPageSlack || x > Game.FieldRight + kFieldSlack ||
           x > Game.ScreenWidth - kPageSlack || y < Game.FieldTop - kFieldSlack || y < kTopLimit ||
           y > Game.FieldBottom + kFieldSlack || y > Game.ScreenHeight - kPageSlack;
}

void UpdateBeam() {
    Sprite& beam = Weapons(kBeam);
    if (beam.Active != 1) return;
    if (BeamOutside(beam)) {
        beam.Active = 0;
        SpawnSprite("Spark", beam.XPos, beam.YPos, 0, 0, 0, 0);
        return;
    }
    if (beam.Stage == 0) {
        PlaySound("SwordShoot", -1);
        beam.Stage = 1;
    }
    beam.XPos += beam.MoveX;
    beam.YPos += beam.MoveY;
    CheckSwordHit(beam.XPos, beam.YPos, beam.Direction, kBeam);
    // The beam shows the four blades in turn, one a pass.
    beam.Frame = static_cast<int16>(beam.Frame + 1);
    if (beam.Frame > kBeamFrames || beam.Frame < 1) beam.Frame = 1;
    DrawBlade(beam, beam.Frame);
    if (Game.DebugLevel == 1) {
        ImageSetDest(DebugImage);
        DrawCircle(beam.XPos, beam.YPos, 5, ColorRgb(0, 0, 0));
        ImageSetDest(SpriteLayer);
    }
}

}  // namespace

void UpdatePlayerSword() {
    UpdateThrust();
    UpdateBeam();
}

// ---------------------------------------------------------------- start values

void SpawnSword(const SpawnArgs& a) {
    Sprite& w = FreshWeapon(kThrust, a);
    w.Direction = Player.Direction;
    w.Stage = 0;
    w.Frame = Player.PrimarySelected;  // the sword kind
    w.AnimationDelay = 0;
    w.MaxDelay = 1;
    w.Counter = 0;
    w.MaxCount = 2;
    w.Speed = 12.0f;
    // The thrust starts one Speed ahead of the hero and creeps on by 3.
    switch (w.Direction) {
        case 1: w.MoveY = -3.0f; w.YPos -= w.Speed; break;
        case 2: w.MoveX = 3.0f; w.XPos += w.Speed; break;
        case 3: w.MoveY = 3.0f; w.YPos += w.Speed; break;
        case 4: w.MoveX = -3.0f; w.XPos -= w.Speed; break;
        default: break;
    }
    LogWeapon("World -> Spawning sword facing direction:" + StringFromInt16(w.Direction));
}

void SpawnFlyingSword(const SpawnArgs& a) {
    const int16 direction = Weapons(kThrust).Direction;  // the beam leaves the way the thrust points
    Sprite& w = FreshWeapon(kBeam, a);
    w.Direction = direction;
    w.Stage = 0;
    w.Frame = 0;
    w.AnimationDelay = 0;
    w.MaxDelay = 1;
    w.Counter = 0;
    w.MaxCount = 2;
    w.Speed = 10.0f;
    StepFromDirection(w);
    LogWeapon("World -> Spawning sword projectile facing direction:" + StringFromInt16(w.Direction));
}
