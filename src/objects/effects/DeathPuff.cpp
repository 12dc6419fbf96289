#include "objects/effects/DeathPuff.h"

#include "core/Global.h"
#include "core/Objects.h"
#include "platform.h"

namespace {

// Stage counts the finished image cycles; the stages that follow the first
// and the third of the doubled cycles are skipped as the size changes.
enum PuffStage : int16 { Grow = 1, Large = 2, Shrink = 4, Small = 5, Done = 6 };

constexpr int16 kImages = 3;

}  // namespace

void InitDeathPuff(Sprite& s, int, const SpawnArgs&) {
    s.MaxDelay = 1;
    s.Health = 1;
    s.Size = ToInt16(static_cast<float>(HeroSize()) / 2.0f);
    s.Frame = 1;
}

// ---------------------------------------------------------------- per frame

void UpdateDeathPuff(int Index) {
    Sprite& p = Sprites(Index);
    p.AnimationDelay = static_cast<int16>(p.AnimationDelay + 1);
    if (p.AnimationDelay == p.MaxDelay) {
        p.Frame = static_cast<int16>(p.Frame + 1);
        p.AnimationDelay = 0;
        if (p.Frame > kImages) {
            p.Frame = 1;
            p.Stage = static_cast<int16>(p.Stage + 1);
        }
    }
    if (p.Stage == Grow) {
        p.Stage = Large;
        p.Size = static_cast<int16>(p.Size * 2);
    } else if (p.Stage == Shrink) {
        p.Stage = Small;
        p.Size = ToInt16(p.Size / 2.0);
    } else if (p.Stage == Done) {
        RemoveSprite(Index);
        return;
    }
    const float s = p.Size;
    ImagePut(DeathImages(p.Frame), SpriteLayer, p.XPos - s, p.YPos - s, p.XPos + s, p.YPos + s);
}
