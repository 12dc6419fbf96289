// The title screen, the main menu, the game-over screen and the continue
// point. Each screen runs a loop of its own while the world stands still and
// shows its frames itself; the event timers keep running between its steps.
//
// The main menu and the game-over screen never run inside each other: the
// game-over screen is a timer handler, and a death whose timer falls due
// while the menu is open (Esc during "GAME OVER") is cancelled by the menu,
// whose START puts the hero back on his feet anyway.
#include "ui/Menus.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "controller/Controller.h"
#include "controller/ControllerSetup.h"
#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "core/Update.h"
#include "sound/Audio.h"
#include "sprites/SpawnSprite.h"
#include "ui/Credits.h"
#include "ui/Rankings.h"
#include "ui/UI.h"

namespace {

constexpr int kEnter = 13;
constexpr int kTitleTrack = 7, kGameOverTrack = 5;
constexpr double kTitleRate = 60, kMenuRate = 30;
const Colour kWhite = ColorRgb(255, 255, 255);
const Colour kBlack = ColorRgb(0, 0, 0);

// ---------------------------------------------------------------- input

bool PadStartHeld() { return static_cast<std::uint8_t>(Pad.ButtonStart) == 255; }
bool UpHeld() { return KeyDown('W') || KeyDown('w') || static_cast<std::uint8_t>(Pad.AxisY) == 255; }
bool DownHeld() { return KeyDown('S') || KeyDown('s') || static_cast<std::uint8_t>(Pad.AxisY) == 1; }
bool ConfirmHeld() { return PadStartHeld() || KeyDown(kEnter); }

void Poll() {
    if (PadSetup.Enabled == 1) PollController();
}

// Waits until Enter and Start are let go, a pass at a time; eachPass, if
// given, runs at the start of every pass.
void WaitForConfirmRelease(double rate, bool (*eachPass)() = nullptr) {
    while (ConfirmHeld()) {
        if (eachPass != nullptr) eachPass();
        FrameLimit(rate);
        Poll();
    }
}

// ---------------------------------------------------------------- choice screens

struct Entry {
    std::string_view text;
    int row, column;  // in the small font
    int heartY;       // centre of the heart beside it
};
constexpr Entry kMainEntries[] = {
    {"START", 16, 25, 248},
    {"CONTROLLER SETUP", 22, 25, 342},
    {"RANKINGS (MUST EDIT USER.TXT)", 28, 25, 440},
    {"EXIT", 34, 25, 538},
};
constexpr Entry kGameOverEntries[] = {
    {"CONTINUE", 20, 25, 310},
    {"EXIT", 27, 25, 423},
};
enum MainEntry { kStart = 1, kControllerSetup = 2, kRankings = 3, kExit = 4 };
enum GameOverEntry { kContinue = 1, kGiveUp = 2 };

constexpr int kHeartX = 390, kHeartHalf = 10;
// Where the wiped heart column ends: the main menu's reaches ten pixels
// below its last heart, the game-over screen's ends at its last heart.
constexpr int kMenuColumnBottom = 548, kGameOverColumnBottom = 423;

// Choosing, then a confirmed entry flashing its heart (picture 2 and 1 in
// turn, a change every 2 passes, 10 changes), then confirmed.
enum class Choice { Choosing, Confirming, Confirmed };
struct ChoiceState {
    Choice choice = Choice::Choosing;
    int cursor = 1;
    int heartFrame = 2;
    int flashes = 0;
    int flashTick = 0;
};
constexpr int kFlashPeriod = 2, kFlashCount = 10;

void FlashStep(ChoiceState& s) {
    if (++s.flashTick != kFlashPeriod) return;
    s.heartFrame = s.heartFrame == 2 ? 1 : 2;
    ++s.flashes;
    s.flashTick = 0;
    if (s.flashes >= kFlashCount) s.choice = Choice::Confirmed;
}

template <std::size_t N>
void PrintEntries(const Entry (&entries)[N]) {
    if (Game.FontSmall != 0) FontSet(Game.FontSmall);
    // Over a black cell: printed again in every pass, the text stays the same.
    TextSetColor(kWhite, kBlack);
    for (const Entry& e : entries) {
        TextLocate(e.row, e.column);
        TextPrint(e.text, true);
    }
    TextSetColor(kWhite, ColorRgba(0, 0, 0, 0));
}

// The heart column is wiped from the first entry to the last and the heart
// drawn beside the entry under the cursor. The long RANKINGS entry reaches
// into that column, so the entries are printed again in between.
template <std::size_t N>
void DrawCursor(const Entry (&entries)[N], const ChoiceState& s, int columnBottom) {
    FillOpaqueBox(HudLayer, kHeartX - kHeartHalf, entries[0].heartY - kHeartHalf, kHeartX + kHeartHalf,
                  columnBottom + kHeartHalf, kBlack);
    ImageSetDest(HudLayer);
    PrintEntries(entries);
    const int y = entries[s.cursor - 1].heartY;
    const Handle heart = HeartImages(s.heartFrame);
    if (heart != 0)
        ImagePut(heart, HudLayer, kHeartX - kHeartHalf, y - kHeartHalf, kHeartX + kHeartHalf, y + kHeartHalf);
}

// Marks a choice screen as running for as long as it runs.
class ScreenOpen {
public:
    explicit ScreenOpen(MenuScreen s) : previous_(Menu.Open) { Menu.Open = s; }
    ~ScreenOpen() { Menu.Open = previous_; }
    ScreenOpen(const ScreenOpen&) = delete;
    ScreenOpen& operator=(const ScreenOpen&) = delete;

private:
    MenuScreen previous_;
};

void StopGameOverTimer() {
    if (GameOverTimer != 0) EventTimerSwitch(GameOverTimer, TimerSwitch::Off);
}

// Runs a choice screen from its start until an entry is confirmed; returns
// it. Each pass reads the input while nothing is being confirmed, draws the
// cursor and shows the page.
template <std::size_t N>
int ChooseEntry(const Entry (&entries)[N], int columnBottom, void (*read)(ChoiceState&), void (*show)()) {
    ChoiceState s;
    ClearLayer(HudLayer);
    PrintEntries(entries);
    for (;;) {
        ImageSetDest(HudLayer);
        FrameLimit(kMenuRate);
        Poll();
        if (s.choice == Choice::Confirming) FlashStep(s);
        else if (s.choice == Choice::Confirmed) return s.cursor;
        else read(s);
        DrawCursor(entries, s, columnBottom);
        show();
    }
}

// ---------------------------------------------------------------- main menu

// One pass of reading the menu's input while it is unlocked: a move locks
// the input for a second; Enter or Start confirms the entry the cursor is on.
void ReadMenuInput(ChoiceState& s) {
    constexpr int count = static_cast<int>(std::size(kMainEntries));
    int step = 0;
    if (UpHeld()) step = -1;
    else if (DownHeld()) step = 1;
    if (step != 0) {
        s.cursor += step;
        if (s.cursor == 0) s.cursor = count;
        if (s.cursor == count + 1) s.cursor = 1;
        PlaySound("Zirel", -1);
        Game.InputLock = 1;
        EventTimerSwitch(InputLockTimer, TimerSwitch::On);
    }
    if (ConfirmHeld()) s.choice = Choice::Confirming;
}

// Runs the menu from its start until an entry is confirmed; returns it.
int ChooseMenuEntry() {
    return ChooseEntry(
        kMainEntries, kMenuColumnBottom,
        [](ChoiceState& s) {
            if (Game.InputLock == 0) ReadMenuInput(s);
        },
        [] { ImagePutAll(HudLayer, ScreenImage); });
}

constexpr const char* kStartZone = "Start32";

// Play begins in a zone loaded whole. Its bare name is the current zone's
// name too: exits, the cleared list and a secret zone's way back read it.
void RestartIn(const std::string& bare) {
    Game.ZoneName = bare;
    ActiveFile = bare + Game.MapExtension.Trimmed();
    ChangeZone(ActiveFile, kRestart);
}

// Play goes on in the current zone with all its objects, the hero on the
// cell of spawn code 1.
void EnterPlay() {
    PlacePlayerOnCode(1, 1);
    DrawTileCollision();
    SpawnZoneSprites(0);
    DrawHUD();
}

// A game that goes on after a death starts with the death's marks wiped:
// the hero back on his feet and the room checks working again.
void RestoreHero() {
    Player.Health = 6;
    Player.DeathWaitDone = 0;
    Game.AlphaEffect = 0;
}

void StartPlay() {
    RestoreHero();
    ClearAllObjects();
    RestartIn(kStartZone);
    EnterPlay();
}

// ---------------------------------------------------------------- game over

void ReadGameOverInput(ChoiceState& s) {
    if (UpHeld()) {
        PlaySound("Shield", -1);
        s.cursor = kContinue;
    } else if (DownHeld()) {
        PlaySound("Shield", -1);
        s.cursor = kGiveUp;
    }
    if (ConfirmHeld()) s.choice = Choice::Confirming;
}

int ChooseGameOverEntry() {
    return ChooseEntry(kGameOverEntries, kGameOverColumnBottom, ReadGameOverInput, [] {
        // The screen owns the status-bar layer while it runs: a money tick
        // asking for the status bar must not paint over it.
        Game.RedrawHUD = 0;
        DrawFrame();
        CheckMusicLoop();
    });
}

void ForgetClearedZones() {
    for (int i = 1; i <= Game.ClearedCount && i <= ClearedZones.Upper(); ++i) ClearedZones(i) = "Junk";
}

// ---------------------------------------------------------------- continue points

struct ContinuePoint {
    std::string_view area;
    const char* zone;
};
constexpr ContinuePoint kContinuePoints[] = {
    {"Level-1", "L1"}, {"Level-2", "Level2"}, {"Level-3", "L3"}, {"Level-4", "L4"},     {"Level-5", "L5"},
    {"Level-6", "L6"}, {"Level-7", "L7"},     {"Level-8", "Level8"}, {"Level-9", "L9"},
};

// ---------------------------------------------------------------- title screen

struct TitleAnimation {
    int waterFrame = 1, fallFrame = 1;
    int waterTick = 0, fallTick = 0;
};
constexpr int kWaterDelay = 5, kFallDelay = 3;

void StepTitleAnimation(TitleAnimation& a) {
    if (++a.waterTick == kWaterDelay) {
        a.waterTick = 0;
        if (++a.waterFrame == 3) a.waterFrame = 1;
    }
    if (++a.fallTick == kFallDelay) {
        a.fallTick = 0;
        if (++a.fallFrame == 4) a.fallFrame = 1;
    }
}

// The pool, the fall's body and head, and two more lengths of body below,
// each later one over the earlier where they overlap.
void DrawWaterfall(const TitleAnimation& a) {
    struct Piece {
        Handle image;
        int y1, y2;
    };
    const Piece pieces[] = {
        {TitleWaterImages(a.waterFrame), 545, 605}, {TitleFallImages(a.fallFrame + 3), 625, 685},
        {TitleFallImages(a.fallFrame), 605, 665},   {TitleFallImages(a.fallFrame + 3), 685, 745},
        {TitleFallImages(a.fallFrame + 3), 745, 805},
    };
    for (const Piece& p : pieces)
        if (p.image != 0) ImagePut(p.image, SpriteLayer, 320, p.y1, 447, p.y2);
}

}  // namespace

void ShowTitleScreen() {
    TitleAnimation animation;
    bool startPressed = false;
    Game.ClockStopped = 0;
    PlayMusic(kTitleTrack);
    ImagePreloadKeepSmall();  // the pictures of play wait until the title is left
    ImageClear();
    if (TitleImage != 0) ImagePutAll(TitleImage, MapLayer);

    while (!startPressed) {
        ClearLayer(SpriteLayer, true);
        FrameLimit(kTitleRate);
        Poll();
        if (ConfirmHeld()) startPressed = true;
        CheckMusicLoop();
        StepTitleAnimation(animation);
        DrawWaterfall(animation);
        DrawTitleFrame();  // only where the waterfall moved
    }

    ImagePreloadWanted();  // the pictures of play are loaded next
    PlayMusic(kMusicPause);
    ClearLayer(ComposeImage);
    // Paced rather than spinning: the key is let go within a few passes,
    // which take the start-up's loads a step each.
    WaitForConfirmRelease(kTitleRate, LoadAheadOfPlay);
    ImageSetDest(ComposeImage);
}

void ShowMainMenu() {
    if (Menu.Open == MenuScreen::GameOver) return;  // the main loop asks again afterwards
    const ScreenOpen open(MenuScreen::MainMenu);
    EventTimerFor(EventInputLock);
    Game.ShowMenu = 0;
    Game.ShowTitle = 0;
    // A death still waiting for its game-over screen is over: START restores the hero.
    StopGameOverTimer();
    Game.GameOver = 0;
    // A lock that play left set (Esc during a throw-back or a raft ride) must not lock the menu.
    Game.InputLock = 0;
    EventTimerSwitch(InputLockTimer, TimerSwitch::Off);

    for (;;) {
        switch (ChooseMenuEntry()) {
            case kStart:
                StartPlay();
                return;
            case kControllerSetup:
                ClearLayer(ScreenImage);
                SetupController();
                // Enter that ends the set-up must not also confirm START.
                WaitForConfirmRelease(kMenuRate);
                break;
            case kRankings:
                ClearLayer(ScreenImage);
                ShowRankings();
                break;
            default:
                ShowCredits();
        }
    }
}

void ShowGameOver() {
    if (Menu.Open != MenuScreen::None) {
        // Opened over the main menu: the menu has taken over.
        StopGameOverTimer();
        Game.GameOver = 0;
        return;
    }
    // Fallen due between two steps of a zone change: the change would finish
    // over the continue zone. The timer stays on and the screen opens when it
    // falls due again, between two passes of play.
    if (ZoneChangeUnderWay()) return;
    const ScreenOpen open(MenuScreen::GameOver);
    Game.GameOver = 0;
    StopGameOverTimer();
    PlayMusic(kMusicPause);
    PlayMusic(kGameOverTrack);

    const int choice = ChooseGameOverEntry();
    RestoreHero();
    ForgetClearedZones();
    if (choice == kContinue) {
        // The death emptied the zone, but play went on under "GAME OVER":
        // whatever it spawned since must not come along into the continue zone.
        ClearAllObjects();
        SetContinuePoint();
        EnterPlay();
    } else {
        Game.ShowMenu = 1;
        Game.ShowTitle = 1;
        ClearAllObjects();
    }
}

const char* ContinueZoneFor(const std::string& AreaName) {
    for (const ContinuePoint& point : kContinuePoints)
        if (AreaName == point.area) return point.zone;
    return kStartZone;
}

void SetContinuePoint() {
    if (Game.DebugLevel > 0) LogMessage("Engine -> Continue point set to: " + CurrentZone.Name.Str(), 1);
    RestartIn(ContinueZoneFor(CurrentZone.Name.Trimmed()));
}
