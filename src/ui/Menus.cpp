// The title screen, the main menu and the game-over screen, for now the least
// the engine needs: plain screens on which Enter (or the controller's Start)
// chooses, and the continue point. The HUD-and-menus issue replaces this file.
#include "ui/Menus.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controller/Controller.h"
#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "ui/UI.h"

namespace {

constexpr int kEnter = 13;
constexpr int kTitleTrack = 7, kGameOverTrack = 5;

bool StartHeld() { return static_cast<std::uint8_t>(Pad.ButtonStart) == 255; }
bool UpHeld() { return KeyDown('W') || KeyDown('w') || static_cast<std::uint8_t>(Pad.AxisY) == 255; }
bool DownHeld() { return KeyDown('S') || KeyDown('s') || static_cast<std::uint8_t>(Pad.AxisY) == 1; }
bool ConfirmHeld() { return KeyDown(kEnter) || StartHeld(); }

void Poll() {
    if (PadSetup.Enabled == 1) PollController();
}

void DrawEntries(const std::vector<std::string_view>& entries, int cursor) {
    ImageSetDest(HudLayer);
    ImageClear();
    if (Game.FontSmall > 0) FontSet(Game.FontSmall);
    TextSetColor(ColorRgb(255, 255, 255));
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        TextLocate(16 + 6 * i, 25);
        TextPrint(std::string(i + 1 == cursor ? "> " : "  ") + std::string(entries[i]), false);
    }
}

// A list of entries; W and S move the cursor, Enter or Start chooses. With
// `locked`, the cursor moves only while the input lock is open, and each step
// closes it for a second. Returns the chosen entry, from 1.
int RunMenu(const std::vector<std::string_view>& entries, bool locked) {
    const int count = static_cast<int>(entries.size());
    int cursor = 1;
    for (;;) {
        ImageSetDest(HudLayer);
        FrameLimit(30);
        Poll();
        if (!locked || Game.InputLock == 0) {
            const int step = UpHeld() ? -1 : DownHeld() ? 1 : 0;
            if (step != 0) {
                cursor = (cursor - 1 + step + count) % count + 1;
                PlaySound("Zirel", -1);
                if (locked) {
                    Game.InputLock = 1;
                    EventTimerSwitch(InputLockTimer, TimerSwitch::On);
                }
            }
            if (ConfirmHeld()) return cursor;
        }
        DrawEntries(entries, cursor);
        ImagePutAll(HudLayer, ScreenImage);
    }
}

void JunkClearedZones() {
    for (int i = 1; i <= Game.ClearedCount; ++i) ClearedZones(i) = "Junk";
}

void EnterPlay() {
    PlacePlayerOnCode(1, 1);
    DrawTileCollision();
    SpawnZoneSprites(0);
    DrawHUD();
}

struct ContinuePoint {
    std::string_view area;
    std::string_view zone;
};
constexpr ContinuePoint kContinuePoints[] = {
    {"Level-1", "L1"}, {"Level-2", "Level2"}, {"Level-3", "L3"}, {"Level-4", "L4"}, {"Level-5", "L5"},
    {"Level-6", "L6"}, {"Level-7", "L7"},     {"Level-8", "Level8"}, {"Level-9", "L9"},
};

}  // namespace

void ShowTitleScreen() {
    Game.ClockStopped = 0;
    PlayMusic(kTitleTrack);
    while (!ConfirmHeld()) {
        ImageSetDest(ScreenImage);
        ImageClear();
        if (TitleImage > 0) ImagePutAll(TitleImage);
        CheckMusicLoop();
        FrameLimit(60);
        Poll();
    }
    while (ConfirmHeld()) {
        FrameLimit(60);
        Poll();
    }
}

void ShowMainMenu() {
    EventTimerFor(EventInputLock);
    Game.ShowMenu = 0;
    Game.ShowTitle = 0;
    // A lock that play left set (Esc during a throw-back) must not lock the menu.
    if (Game.InputLock != 0) EventTimerSwitch(InputLockTimer, TimerSwitch::On);
    for (;;) {
        switch (RunMenu({"START", "CONTROLLER SETUP", "RANKINGS (MUST EDIT USER.TXT)", "EXIT"}, true)) {
            case 1: {
                Player.Health = 6;
                Game.AlphaEffect = 0;
                ClearAllObjects();
                ActiveFile = "Start32" + Game.MapExtension.Str();
                ChangeZone(ActiveFile, kRestart);
                EnterPlay();
                return;
            }
            case 2:
                SetupController();
                break;
            case 3:
                break;
            default:
                ProgramEnd();
        }
        while (ConfirmHeld()) {
            FrameLimit(30);
            Poll();
        }
    }
}

void ShowGameOver() {
    Game.GameOver = 0;
    EventTimerSwitch(GameOverTimer, TimerSwitch::Off);
    PlayMusic(-1);
    PlayMusic(kGameOverTrack);
    const int choice = RunMenu({"CONTINUE", "EXIT"}, false);
    Player.Health = 6;
    Game.AlphaEffect = 0;
    JunkClearedZones();
    if (choice == 1) {
        SetContinuePoint();
        EnterPlay();
    } else {
        Game.ShowMenu = 1;
        Game.ShowTitle = 1;
        ClearAllObjects();
    }
}

void SetContinuePoint() {
    if (Game.DebugLevel > 0) LogMessage("Engine -> Continue point set to: " + CurrentZone.Name.Str(), 1);
    std::string zone = "Start32";
    const std::string area = CurrentZone.Name.Trimmed();
    for (const ContinuePoint& point : kContinuePoints) {
        if (area == point.area) {
            zone = point.zone;
            break;
        }
    }
    zone += Game.MapExtension.Str();
    ChangeZone(zone, kRestart);
}
