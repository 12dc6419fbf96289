// The hurt reaction of enemies and bosses: the fresh-hit sounds, a flash in a
// new colour every frame, the knock-back while the way is free, and the
// splitting of the Mub and the Skiv.
#include "sprites/Hurt.h"

#include <array>
#include <string_view>

#include "core/Global.h"
#include "core/Math.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "sound/Audio.h"
#include "sprites/Kill.h"
#include "sprites/Kinds.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Wander.h"
#include "world/Tiles.h"

namespace {

// Hurt states.
constexpr int kFreshHitLast = 9;  // 1..9: hit since the last call
constexpr int kFlashing = 10;
constexpr int kFlashOver = 20;
constexpr int kSplitting = 30;

constexpr int kFlashLength = 16;
constexpr int kSplitFlashLength = 150;  // a splitting sprite flashes until it splits
constexpr int kSplitNow = 148;          // the next frame splits
constexpr int kSplitAt = 149;
constexpr float kKnockStep = 10;

// What a splitting sprite breaks into, by hurt mode.
struct Split {
    int mode;
    std::string_view piece;  // spawned twice, with a cloud
};
constexpr std::array<Split, 2> kSplits = {{{2, "Gel  "}, {3, "RSkra"}}};

// A hurt boomerang thrower loses the boomerang it has out. The slot is taken
// only while it still holds that thrower's boomerang: a slot freed and reused
// since belongs to something else. Removed, not just switched off, so the
// next shot in the slot starts from a clean record.
void DropBoomerang(Sprite& s, int self) {
    s.Attacking = 0;
    s.Paused = 0;
    if (HoldsBoomerangOf(s.BoomerangSlot, self)) RemoveProjectile(s.BoomerangSlot);
}

void FreshHit(Sprite& s, int self, int hurtMode) {
    s.Flash = 0;
    s.MaxFlash = hurtMode > 1 ? kSplitFlashLength : kFlashLength;
    const KindTraits& kind = KindOf(s);
    PlaySound("Hit", -1);
    if (kind.criesWhenHit) PlaySound("BossHit", -1);
    s.Hurt = kFlashing;
    if (kind.losesBoomerangWhenHurt && s.Attacking == 1) DropBoomerang(s, self);
}

// Pushes the sprite 10 pixels along HurtMove while the point 10 pixels beyond
// the middle of its leading edge is free floor (or the hero), then keeps it
// inside the play field.
void KnockBack(Sprite& s, int index, int hurtMode) {
    ImageSetSource(CollisionImage);
    const float oldX = s.XPos, oldY = s.YPos;
    const int size = s.Size;
    const float reach = static_cast<float>(size) + kKnockStep;
    const auto freeAt = [](float x, float y) { return ColorRed(PixelRead(x, y)) == 0; };
    const int move = s.HurtMove;
    if (move == kNorth && freeAt(s.XPos, s.YPos - reach) && s.YPos > Game.FieldTop + size + 5) s.YPos -= kKnockStep;
    if (move == kEast && freeAt(s.XPos + reach, s.YPos) && s.XPos < Game.FieldRight - size - 5) s.XPos += kKnockStep;
    if (move == kSouth && freeAt(s.XPos, s.YPos + reach) && s.YPos < Game.FieldBottom - size - 5) s.YPos += kKnockStep;
    if (move == kWest && freeAt(s.XPos - reach, s.YPos) && s.XPos > Game.FieldLeft + size + 5) s.XPos -= kKnockStep;
    // The middle of the edge may pass beside a wall that its corners meet: the
    // way is not free then either.
    if (MovedIntoWall(index, oldX, oldY)) {
        s.XPos = oldX;
        s.YPos = oldY;
    }

    // A splitting sprite that cannot be pushed splits now.
    if (s.MaxFlash == kSplitFlashLength && s.XPos == oldX && s.YPos == oldY) s.Flash = kSplitNow;

    bool clamped = true;
    if (s.YPos < Game.FieldTop + size + 5) {
        s.YPos = static_cast<float>(Game.FieldTop + size + 6);
    } else if (s.XPos > Game.FieldRight - size - 5) {
        s.XPos = static_cast<float>(Game.FieldRight - size - 6);
    } else if (s.YPos > Game.FieldBottom - size - 5) {
        s.YPos = static_cast<float>(Game.FieldBottom - size - 6);
    } else if (s.XPos < Game.FieldLeft + size + 5) {
        s.XPos = static_cast<float>(Game.FieldLeft + size + 6);
    } else {
        clamped = false;
    }
    // A splitting sprite that reaches the edge of the play field splits.
    if (clamped && hurtMode > 1) s.Hurt = kSplitting;
}

// The box the flashing image is stretched over, corners inclusive.
struct Box {
    float x1, y1, x2, y2;
};

Box FlashBox(int index, float grow) {
    const Sprite& s = Sprites(index);
    const float size = s.Size;
    switch (KindOf(s).flashBox) {
        case BodyBox::TwoByTwo: return {s.XPos - size - grow, s.YPos - size, s.XPos + 3 * size, s.YPos + 3 * size};
        case BodyBox::Wide: return {s.XPos - 3 * size, s.YPos - size, s.XPos + 3 * size, s.YPos + size};
        case BodyBox::Owners:
            // A head flashes over its body's box, while that body is alive.
            if (const int body = OwnerSlot(index); body != 0) {
                const Sprite& c = Sprites(body);
                const float cs = c.Size;
                return {c.XPos - cs - grow, c.YPos - cs, c.XPos + cs, c.YPos + cs};
            }
            break;
        case BodyBox::Square:
        case BodyBox::LowerHalf: break;
    }
    return {s.XPos - size - grow, s.YPos - size, s.XPos + size + grow, s.YPos + size};
}

void DrawFlash(int index, Handle image, Colour flashColour, float grow) {
    const int r = static_cast<int>(RandomRange(254, 0, 0));
    const int g = static_cast<int>(RandomRange(254, 0, 0));
    const int b = static_cast<int>(RandomRange(254, 0, 0));
    const Handle flashed = SwapColor(image, flashColour, ColorRgb(r, g, b));
    const Box box = FlashBox(index, grow);
    ImageSetDest(SpriteLayer);
    ImagePut(flashed, box.x1, box.y1, box.x2, box.y2);
    ImageFree(flashed);
}

void SplitApart(int self, int hurtMode) {
    const Sprite& s = Sprites(self);
    for (const Split& split : kSplits) {
        if (hurtMode != split.mode) continue;
        const float x = s.XPos, y = s.YPos;
        SpawnSprite(split.piece, x, y, 0, 0, 0, 0);
        SpawnSprite(split.piece, x, y, 0, 0, 0, 0);
        SpawnSprite("Cloud", x, y, 0, 0, 0, 0);
        RemoveSprite(self);
        return;
    }
}

}  // namespace

void HurtSprite(int Index, Handle Image, Colour FlashColour, int HurtMode, float Grow) {
    Sprite& s = Sprites(Index);

    if (s.Hurt >= 1 && s.Hurt <= kFreshHitLast) FreshHit(s, Index, HurtMode);

    if (s.Hurt == kFlashing || s.Hurt < 0) {
        if (HurtMode > 0) KnockBack(s, Index, HurtMode);
        ++s.Flash;
        if (s.Hurt >= 0 && s.Flash == kSplitAt) s.Hurt = kSplitting;
        if (s.Flash == s.MaxFlash) s.Hurt = kFlashOver;
        DrawFlash(Index, Image, FlashColour, Grow);
    }

    if (s.Hurt == kFlashOver) {
        s.Hurt = 0;
        s.HurtMove = 0;
    }

    if (s.Hurt == kSplitting) {
        if (HurtMode == 2 || HurtMode == 3) {
            SplitApart(Index, HurtMode);
        } else {
            // Only the splitting kinds can split; any other sprite whose flash
            // ran this long is simply well again, not frozen in this state.
            s.Hurt = 0;
            s.HurtMove = 0;
        }
    }
}

bool HoldsBoomerangOf(int Slot, int Thrower) {
    if (Slot < 1 || Slot > kSlots) return false;
    const Projectile& p = Projectiles(Slot);
    return p.Active == 1 && p.FromPlayer == 0 && KindOf(p).boomerang && ToInt16(p.MobControl) == Thrower;
}
