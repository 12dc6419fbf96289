#include "objects/effects/Flash.h"

#include "core/Global.h"
#include "core/Objects.h"

namespace {

enum FlashStage : int16 { Lighting = 0, Darkening = 1 };

// The overlay of an unlit zone, reached again in steps of kDarkenStep.
constexpr int16 kUnlitAlpha = 250;
constexpr int16 kDarkenStep = 10;

}  // namespace

void InitFlash(Special& s, int, const SpawnArgs&) { s.Stage = Lighting; }

// ---------------------------------------------------------------- per frame

void UpdateFlash(int Index) {
    // A lit zone has no dark to lift; one lit meanwhile keeps the light it has.
    if (Game.RoomUnlit == 0) {
        RemoveSpecial(Index);
        return;
    }
    Special& f = Specials(Index);
    if (f.Stage == Lighting) {
        Game.AlphaEffect = 0;
        f.Stage = Darkening;
    } else if (f.Stage == Darkening) {
        Game.AlphaEffect = static_cast<int16>(Game.AlphaEffect + kDarkenStep);
        Game.RedrawHUD = 1;
        if (Game.AlphaEffect == kUnlitAlpha) RemoveSpecial(Index);
    }
}
