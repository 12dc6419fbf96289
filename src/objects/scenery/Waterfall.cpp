/*
 * Animates two kinds alike: Animate cycles Frame through 1, 2 and 3 on a delay counter, and
 * PutPicture draws the frame as a square of Size around the centre. Only the waterfall also paints
 * its square in the wall class, tagged with its slot.
 */
#include "objects/scenery/Waterfall.h"

#include "core/Collide.h"
#include "core/Global.h"
#include "core/TerrainFooting.h"
#include "platform.h"

void InitWaterfall(Special& s, int, const SpawnArgs&) {
    s.Frame = 1;
    // Starting at 1 with MaxDelay 2, the first picture stands for two calls and each later one for
    // three.
    s.AnimationDelay = 1;
    s.MaxDelay = 2;
    s.Size = HeroSize();
}

void InitWater(Projectile& p, int, const SpawnArgs&) {
    p.Frame = 1;
    p.AnimationDelay = 1;
    p.MaxDelay = 2;
    p.Size = HeroSize();
}

namespace {

constexpr int16 kFrames = 3;  // WaterfallImages 1 to 3

// Both kinds step their picture alike: a frame stands MaxDelay + 1 calls.
template <typename Record>
void Animate(Record& r) {
    if (r.AnimationDelay == r.MaxDelay) {
        r.AnimationDelay = 0;
        // Wraps 3 back to 1: 3 % 3 + 1 = 1, while 1 becomes 2.
        r.Frame = static_cast<int16>(r.Frame % kFrames + 1);
    } else {
        r.AnimationDelay = static_cast<int16>(r.AnimationDelay + 1);
    }
}

template <typename Record>
void PutPicture(const Record& r) {
    ImagePut(WaterfallImages(r.Frame), SpriteLayer, r.XPos - r.Size, r.YPos - r.Size, r.XPos + r.Size,
             r.YPos + r.Size);
}

}  // namespace

void UpdateWaterfall(int Index) {
    Special& s = Specials(Index);
    Animate(s);
    PaintFixedBox(s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size, s.YPos + s.Size, ColorRgb(Collide::Wall, 0, Index));
    PutPicture(s);
}

void UpdateWater(int Index) {
    Projectile& p = Projectiles(Index);
    Animate(p);
    PutPicture(p);
}
