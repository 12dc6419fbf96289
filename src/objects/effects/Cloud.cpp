#include "objects/effects/Cloud.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "objects/scenery/BombableRock.h"
#include "platform.h"
#include "sprites/SpawnSprite.h"

namespace {

// The bomb's explosion: seven clouds around the blast, in units of the hero's
// half size, then the fade.
struct CloudOffset {
    float dx, dy;
};
constexpr CloudOffset kSevenClouds[] = {{0, 0}, {-2, 0}, {2, 0}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}};

// The cloud's life. Burst and Held show image 1; Fading shows images 2 to 4,
// one stage each; Gone paints nothing for a frame; Smoking is invisible but
// paints the smoke disc that opens bombable rocks.
enum CloudStage : int16 { Spawned = 0, Burst = 1, Held = 2, FadingFirst = 3, FadingLast = 5, Gone = 6, Smoking = 8 };

// Master, for a cloud, is what it paints into the collision image.
enum CloudPaint : int16 { PaintNothing = 0, PaintBlast = 1, PaintSmoke = 2 };

constexpr int16 kBurstFrames = 8;
constexpr int16 kHeldFrames = 20;  // added to the burst's count, which runs on
constexpr int16 kSmokeFrames = 7;

// A filled disc of radius 1.5 × Size that replaces whatever earlier painters
// of the frame left inside it, the disc's own circle bounding the fill.
void PaintDisc(const Special& c, int red, int Index) {
    const Colour colour = ColorRgb(red, 0, Index);
    ImageSetDest(CollisionImage);
    DrawCircle(c.XPos, c.YPos, 1.5 * c.Size, colour);
    FloodFill(c.XPos, c.YPos, colour, colour);
}

}  // namespace

void InitCloud(Special& s, int, const SpawnArgs& a) {
    s.Size = HeroSize();
    s.Master = ToInt16(a.Master);
    s.Extra = ToInt16(a.Value);  // the rock's special slot that waits for the cloud, 0 none
    s.Frame = 1;
    s.Damage = 4;
}

void SpawnSevenClouds(const SpawnArgs& a) {
    const float size = static_cast<float>(HeroSize());
    for (const CloudOffset& c : kSevenClouds) SpawnSprite("Cloud", a.X + c.dx * size, a.Y + c.dy * size, 0, 0, 0, 1);
    SpawnSprite("Flash", a.X, a.Y, 0, 0, 0, 1);
}

// ---------------------------------------------------------------- per frame

void UpdateCloud(int Index) {
    Special& c = Specials(Index);
    if (c.Stage == Spawned) {
        c.Stage = Burst;
        c.MaxDelay = kBurstFrames;
    }
    c.AnimationDelay = static_cast<int16>(c.AnimationDelay + 1);
    const bool due = c.AnimationDelay == c.MaxDelay;
    if (due && c.Stage == Burst) {
        c.Stage = Held;
        c.MaxDelay = static_cast<int16>(c.MaxDelay + kHeldFrames);
        c.Master = PaintNothing;
    } else if (due && c.Stage >= Held && c.Stage <= FadingLast) {
        c.Stage = static_cast<int16>(c.Stage + 1);
        c.Frame = static_cast<int16>(c.Frame + 1);
        c.AnimationDelay = 0;
        c.Master = PaintNothing;
        // each fading image lasts a quarter of the held image's count (28 / 4 = 7)
        if (c.Stage == FadingFirst) c.MaxDelay = ToInt16(c.MaxDelay / 4.0);
    } else if (c.Stage == Gone) {
        c.Master = PaintSmoke;
        c.Stage = Smoking;
        c.MaxDelay = kSmokeFrames;
    } else if (due && c.Stage == Smoking) {
        // Only the rock that sent it up waits for it, and only while it still
        // holds its slot.
        if (c.Extra != 0) RockCloudEnded(c.Extra);
        RemoveSpecial(Index);
        return;
    }

    if (c.Stage <= FadingLast) {
        const float s = c.Size;
        ImagePut(CloudImages(c.Frame), SpriteLayer, c.XPos - s, c.YPos - s, c.XPos + s, c.YPos + s);
    }
    if (c.Master == PaintBlast) PaintDisc(c, Collide::Blast, Index);
    else if (c.Master == PaintSmoke) PaintDisc(c, Collide::Smoke, Index);
}
