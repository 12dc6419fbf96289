#include "objects/enemies/Flame.h"

#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "platform.h"
#include "sound/Audio.h"
#include "sprites/Hits.h"

namespace {

enum Stage { Spawned = 0, Creeping = 1, Burning = 2, BurningOut = 3 };
constexpr int kBurnFrames = 180;
constexpr int kBurnOutFrames = 5;
constexpr float kBeyond = 20;

// A step that would take the flame past a bound is taken back, one axis at a
// time: at the bound it stands for the rest of its creep.
void Creep(Projectile& f) {
    f.Counter = static_cast<int16>(f.Counter - 1);
    f.XPos += f.MoveX;
    f.YPos += f.MoveY;
    if (f.XPos < Game.FieldLeft - kBeyond || f.XPos < 0) f.XPos -= f.MoveX;
    if (f.XPos > Game.FieldRight + kBeyond || f.XPos > Game.ScreenWidth) f.XPos -= f.MoveX;
    if (f.YPos < Game.FieldTop - kBeyond || f.YPos < 200) f.YPos -= f.MoveY;
    if (f.YPos > Game.FieldBottom + kBeyond || f.YPos > Game.ScreenHeight) f.YPos -= f.MoveY;
}

// The first burning frame lights a dark room by fading it in.
void LightTheRoom() {
    if (Game.RoomUnlit != 1) return;
    std::string zone = StringTrimLeft(StringTrimRight(Game.ZoneName.Str())) + Game.MapExtension.Str();
    ChangeZone(zone, kFadeIn);
    Game.RoomUnlit = 0;
}

}  // namespace

void InitFlame(Projectile& p, int, const SpawnArgs& a) {
    p.Direction = ToInt16(a.Direction);
    p.Damage = 1;
    p.Size = static_cast<int16>(HeroSize() - 3);
    p.Speed = 1;
    p.Frame = 1;
    p.AnimationDelay = 0;
    p.MaxDelay = 6;
    p.FromPlayer = ToInt16(a.Master);  // 1: the candle's or the book's flame, which travels first
    p.Counter = static_cast<int16>(2 * HeroSize());  // frames of travel, one tile
    p.Stage = 0;
    StepFromDirection(p, a.Direction);
}

// ---------------------------------------------------------------- per frame

void UpdateFlame(int Index) {
    Projectile& f = Projectiles(Index);
    if (f.Stage == Spawned && f.FromPlayer == 1) {
        PlaySound("Flame", -1);
        f.Stage = Creeping;
        // It springs up one hero's width ahead.
        const float jump = 2.0f * Player.SpriteSize;
        const float dx[] = {0, 0, jump, 0, -jump}, dy[] = {0, -jump, 0, jump, 0};
        if (f.Direction >= 1 && f.Direction <= 4) {
            f.XPos += dx[f.Direction];
            f.YPos += dy[f.Direction];
        }
    }
    if (f.Stage == Creeping) {
        if (f.Counter == 0) {
            f.Stage = Burning;
        } else {
            Creep(f);
        }
    } else if (f.Stage == Burning) {
        LightTheRoom();
        f.Counter = static_cast<int16>(f.Counter + 1);
        if (f.Counter == kBurnFrames) {
            if (Player.HaveCandle == 2) Player.CandleUsed = 0;
            f.Stage = BurningOut;
            f.Counter = 0;
        }
    } else {
        // A flame of the zone's own stays in stage 0 and counts here, in
        // 16 bits: in play it burns until the zone is left.
        f.Counter = static_cast<int16>(f.Counter + 1);
        if (f.Counter == kBurnOutFrames) RemoveProjectile(Index);
    }
    if (f.AnimationDelay == f.MaxDelay) {
        f.AnimationDelay = 0;
        f.Frame = static_cast<int16>(f.Frame == 1 ? 2 : 1);
    } else {
        f.AnimationDelay = static_cast<int16>(f.AnimationDelay + 1);
    }
    if (f.Active != 1) return;
    CheckFlameCollision(Index, f.Stage);
    const float x1 = f.XPos - f.Size, y1 = f.YPos - f.Size, x2 = f.XPos + f.Size, y2 = f.YPos + f.Size;
    ImagePut(FireImages(f.Frame), SpriteLayer, x1, y1, x2, y2);
    ImageSetDest(CollisionImage);
    // Its last frames count as fire, which opens a burnable tree.
    const Colour c = f.Stage == BurningOut ? ColorRgb(Collide::Fire, 50, Index) : ColorRgb(Collide::Blast, 0, Collide::FlameBlast + Index);
    DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
}
