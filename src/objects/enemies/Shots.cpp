/*
 * Shared steps for enemy shots: FlyStraightShot moves a projectile by its per-frame step, removes
 * it once ShotLeftField says it is out, then runs the hit test; PutRecoloured draws the flickering
 * colour copy.
 */
#include "objects/enemies/Shots.h"

#include "core/Global.h"
#include "core/Math.h"
#include "core/Objects.h"
#include "sprites/Hits.h"
#include "world/Tiles.h"

namespace {
constexpr float kBeyond = 20;      // how far past the play field a shot still flies
constexpr float kStatusBarEnd = 200;
}  // namespace

bool ShotLeftField(float X, float Y, float PageMargin) {
    const float m = PageMargin;
    // Each side is tested against both the page and the field, so the tighter bound decides: with
    // FieldLeft 40, x 19 is out (19 < 40 - 20).
    return X < m || X < Game.FieldLeft - kBeyond || X > Game.ScreenWidth - m || X > Game.FieldRight + kBeyond ||
           Y < kStatusBarEnd + m || Y < Game.FieldTop - kBeyond || Y > Game.ScreenHeight - m ||
           Y > Game.FieldBottom + kBeyond;
}

void PutRecoloured(Handle Image, Colour OldColour, float X, float Y, float Size, bool Draw) {
    const auto part = [] { return static_cast<int>(RandomRange(255, 0, 0)); };
    const int blue = part();
    const int green = part();
    const int red = part();
    if (!Draw) return;
    const Handle copy = SwapColor(Image, OldColour, ColorRgb(red, green, blue));
    ImagePut(copy, SpriteLayer, X - Size, Y - Size, X + Size, Y + Size);
    ImageFree(copy);
}

bool FlyStraightShot(int Index) {
    Projectile& p = Projectiles(Index);
    p.XPos += p.MoveX;
    p.YPos += p.MoveY;
    if (ShotLeftField(p.XPos, p.YPos)) {
        RemoveProjectile(Index);
        return false;
    }
    CheckProjectileHit(Index);
    // If the hit test clears Active, this returns false and the shot is not drawn this frame.
    return p.Active == 1;
}
