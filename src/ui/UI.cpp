// The status bar and the item selection, for now the least the engine needs:
// a plain panel with the counts, the item step and a selection screen without
// pictures. The HUD issue replaces this file.
#include "ui/UI.h"

#include <string>

#include "controller/Controller.h"
#include "core/Actions.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "sound/Audio.h"

namespace {

constexpr int kBandHeight = 200;
constexpr int kItemCount = 8;
constexpr int kGiveUpAfter = 100;
constexpr int kSlideStep = 5;
constexpr int kZirelSound = 22;  // the selection sound

bool Owned(int item) {
    switch (item) {
        case 1: return Player.HaveBoomerang > 0;
        case 2: return Player.Bombs >= 0;
        case 3: return Player.HaveBow == 1;
        case 4: return Player.HaveCandle > 0;
        case 5: return Player.HaveFlute == 1;
        case 6: return Player.HaveFood == 1;
        case 7: return Player.Potion > 0;
        case 8: return Player.HaveWand == 1;
        default: return false;
    }
}

void Slide(int from, int to) {
    const int step = from <= to ? kSlideStep : -kSlideStep;
    for (int offset = from;; offset += step) {
        Game.PanelOffset = static_cast<int16>(offset);
        Game.RedrawHUD = 1;
        DrawFrame();
        CheckMusicLoop();
        FrameLimit(60);
        if (offset == to) break;
    }
}

bool Pressed(int upper, int lower) { return KeyDown(upper) || KeyDown(lower); }

// One step of the selection, first match wins.
void TakeSelectionStep() {
    const bool free = Game.SelectLatch == 0;
    const auto axis = static_cast<std::uint8_t>(Pad.AxisX);
    if (KeyDown('1') && free) {
        HandleAction("Prev");
    } else if (KeyDown('2') && free) {
        HandleAction("Next");
    } else if (axis == 255 && free) {
        HandleAction("Prev");
    } else if (axis == 1 && free) {
        HandleAction("Next");
    } else if (Pressed('A', 'a')) {
        if (free) HandleAction("Prev");
    } else if (Pressed('D', 'd')) {
        if (free) HandleAction("Next");
    }
}

}  // namespace

void DrawHUD() {
    DrawInventoryPanel();
    ImageSetDest(HudLayer);
    ImageClear();
    ImageClearColor(ColorRgb(0, 0, 0));
    DrawLine(0, 0, Game.ScreenWidth - 1, kBandHeight - 1, ColorRgb(0, 0, 0), LineMode::BoxFill);
    if (Game.AlphaEffect > 0)
        DrawLine(0, kBandHeight, Game.ScreenWidth - 1, Game.ScreenHeight - 1, ColorRgba(1, 1, 1, Game.AlphaEffect),
                 LineMode::BoxFill);
    ImagePut(PanelImage, 0, Game.PanelTop + Game.PanelOffset, Game.ScreenWidth, Game.PanelOffset + kBandHeight);
}

void DrawInventoryPanel() {
    ImageSetDest(PanelImage);
    ImageClear();
    if (PanelBackImage > 0) ImagePutAll(PanelBackImage);
    if (Game.FontMedium > 0) FontSet(Game.FontMedium);
    TextSetColor(ColorRgb(255, 255, 255));
    TextLocate(TextRows() - 2, 2);
    TextPrint("Health" + StringFromSingle(Player.Health) + " /" + StringFromInt16(Player.MaxHealth) +
                  "   Zirels" + StringFromInt16(Player.Zirels) + "   Keys" + StringFromInt16(Player.Keys) +
                  "   Bombs" + StringFromInt16(Player.Bombs < 0 ? 0 : Player.Bombs) + "   Item" +
                  StringFromInt16(Player.SecondarySelected),
              false);
}

float SelectNextItem(float Step) {
    int slot = Player.SecondarySelected;
    int found = 0;
    for (int tries = 1; tries <= kGiveUpAfter; ++tries) {
        slot += static_cast<int>(Step);
        if (slot == 0) slot = kItemCount;
        if (slot == kItemCount + 1) slot = 1;
        if (Owned(slot)) {
            found = slot;
            break;
        }
    }
    Game.RedrawHUD = 1;
    Game.SelectLatch = 1;
    PlaySound("Zirel", -1);
    return static_cast<float>(found);
}

void ShowItemSelect() {
    const int16 lock = Game.InputLock;
    Game.InputLock = 0;
    Slide(0, -Game.PanelTop);
    for (;;) {
        FrameLimit(30);
        if (PadSetup.Enabled == 1) PollController();
        if (KeyDown(9) || static_cast<std::uint8_t>(Pad.ButtonStart) == 255) break;
        TakeSelectionStep();
        Game.RedrawHUD = 1;
        DrawFrame();
        if (!SoundPlaying(SoundHandles(kZirelSound))) Game.SelectLatch = 0;
    }
    Slide(Game.PanelOffset, 0);
    Game.InputLock = lock;
}
