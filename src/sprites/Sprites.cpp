// The sprite system, for now the least the engine needs: the images the world,
// the title screen and the hero use, and dispatchers with nothing to run yet.
// The sprite-system issue replaces this file.
#include "sprites/Sprites.h"

#include <string>

#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"

namespace {

Handle Load(const std::string& baseName) { return ImageLoad("Images\\" + baseName + ".png"); }

void Announce(std::string_view text) {
    if (Game.DebugLevel != 0) {
        LogMessage(text, 1);
    } else {
        ImageSetDest(ScreenImage);
        TextPrint(text, true);
    }
}

constexpr const char* kDirectionLetters = "NESW";
constexpr int kHeroFrames[5] = {0, 3, 3, 5, 3};  // frames per direction, as drawn

}  // namespace

void LoadSpriteImages() {
    Announce("Engine -> Loading sprites.");
    PanelBackImage = Load("Ui");
    TitleImage = Load("Intro");
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= kHeroFrames[d]; ++f)
            PlayerImages(d, f, 1) = Load(std::string("Kovi") + kDirectionLetters[d - 1] + std::to_string(f));
    for (int i = 1; i <= 3; ++i) WaterfallImages(i) = Load("Waterfall" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) WaterImages(i) = Load("Water" + std::to_string(i));
    HeartImages(1) = Load("Heart");
    KeyImages(1) = Load("Key");
    KeyImages(2) = Load("MasterKey");
    CursorImage = Load("Cursor");
}

void UpdateSprites() {}
void UpdateSpecials() {}
void UpdateProjectiles() {}

void KillSprite(float Index) { RemoveSprite(Index); }

void HurtSprite(float, Handle, Colour, float, float) {}

void CheckProjectileHit(float) {}
