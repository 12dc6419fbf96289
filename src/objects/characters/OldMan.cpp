// He tests the relic pieces once, in the first frame of a visit: with all
// eight he is gone before he is ever drawn. He stays in the zone's grid, so
// every visit asks again.
#include "objects/characters/OldMan.h"

#include <string>

#include "core/Collide.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Objects.h"
#include "core/TerrainFooting.h"
#include "platform.h"

void InitOldMan(Special& s, int, const SpawnArgs& a) {
    s.XPos = ScreenMiddleX();
    s.Master = ToInt16(a.Value);
    s.Size = HeroSize();
}

// ---------------------------------------------------------------- per frame

namespace {

enum OldManStage { kArriving = 0, kSpeaking = 1, kBarring = 2 };

constexpr int kAllPieces = 8;
constexpr int kPicture = 2;       // CharacterImages
constexpr float kBarBelow = 100;  // the barrier ends this far below his centre

// Returns false when he has let the hero pass.
bool Arrive(int Index) {
    if (Player.HalvorinPieces == kAllPieces) {
        RemoveSpecial(Index);
        return false;
    }
    Specials(Index).Stage = kSpeaking;
    return true;
}

void Speak(Special& s) {
    std::string line = "\rYou shall not pass without the halvorin!";
    ShowText(line);
    s.Stage = kBarring;
}

void Bar(const Special& s) {
    PaintFixedBox(Game.FieldLeft, Game.FieldTop, Game.FieldRight, s.YPos + kBarBelow, ColorRgb(Collide::Wall, 0, 20));
}

}  // namespace

void UpdateOldMan(int Index) {
    Special& s = Specials(Index);
    switch (s.Stage) {
        case kArriving:
            if (!Arrive(Index)) return;
            break;
        case kSpeaking: Speak(s); break;
        case kBarring: Bar(s); break;
        default: break;
    }
    ImagePut(CharacterImages(kPicture), SpriteLayer, s.XPos - s.Size, s.YPos - s.Size, s.XPos + s.Size,
             s.YPos + s.Size);
}
