// The engine's one-time start-up, the event-timer table and the handlers of
// the attack latch, the frame-rate count and the money counter.
#include "core/Engine.h"

#include <array>
#include <iterator>

#include "controller/Controller.h"
#include "core/Assets.h"
#include "core/Global.h"
#include "core/Log.h"
#include "core/Loot.h"
#include "core/Main.h"
#include "core/Save.h"
#include "net/LeaderClient.h"
#include "objects/enemies/Enemies.h"
#include "objects/items/Items.h"
#include "objects/player/Kovi.h"
#include "sound/Audio.h"
#include "sprites/Sprites.h"
#include "ui/Menus.h"
#include "world/Tiles.h"

namespace {

constexpr int kPanelHeight = 500;
constexpr int kStatusBarHeight = 200;
constexpr int kWaterPeriod = 10;

// The layers in the order they are made; the first becomes the shown page.
struct LayerDef {
    Handle* layer;
    bool panel;  // screen width x the item panel's height, else screen size
};
constexpr LayerDef kLayers[] = {
    {&ScreenImage, false},  {&SpriteLayer, false}, {&TopLayer, false},     {&ComposeImage, false},
    {&MapLayer, false},     {&CollisionImage, false}, {&HudLayer, false}, {&WaterLayer, false},
    {&NextMapImage, false}, {&DebugImage, false},  {&PanelImage, true},
};

// Events 1 to 7 belong to the engine and are made at start-up; 8 and 9 are
// bound on first use by the death sequence and the main menu.
struct EventTimerDef {
    GameEvent event;
    int* timer;
    double interval;  // seconds
    TimerHandler handler;
};
constexpr EventTimerDef kEngineTimers[] = {
    {EventAttack, &AttackTimer, 0.25, ReleaseAttackLatch},
    {EventFps, &FpsTimer, 1.0, CountFrameRate},
    {EventMagrusk, &MagruskTimer, 0.5, FireBlueMagrusks},
    {EventBubble, &BubbleTimer, 5.0, EndBubbleCurse},
    {EventMoney, &MoneyTimer, 0.07, TickMoneyCounter},
    {EventPotion, &PotionTimer, 1.0, EndPotionEffect},
    {EventGameOver, &GameOverTimer, 3.0, ShowGameOver},
};
constexpr EventTimerDef kUserTimers[] = {
    {EventDeathPause, &DeathTimer, 1.2, EndDeathPause},
    {EventInputLock, &InputLockTimer, 1.0, ReleaseInputLock},
};

// The menus, shops, text boxes and the "GAME OVER" line place their text by
// row and column for cells wider than the face's own; the item panel's
// counts sit next to their icons only in the face's own cells (width 0).
struct FontDef {
    int32 GameState::*field;
    int pixelHeight;
    int cellWidth;
};
constexpr FontDef kFonts[] = {
    {&GameState::FontSmall, 16, 18},
    {&GameState::FontLarge, 24, 27},
    {&GameState::FontMedium, 20, 0},
};

// A start-up line on the shown page, whatever the debug level.
void PrintOnScreen(std::string_view text) {
    ImageSetDest(ScreenImage);
    TextPrint(text, true);
}

// ---------------------------------------------------------------- the board's download

// Where the start-up's download of the board stands.
enum DownloadPhase { kNotBegun = 0, kConnecting, kDownloading, kLeaving, kDownloaded };
// Where its lines go.
enum DownloadLines { kHeldForPage = 0, kOntoPage, kToLog };

void SayDownloadLine(std::string_view text) {
    switch (BoardDownload.LinesGo) {
        case kHeldForPage:
            BoardDownload.HeldLines.emplace_back(text);
            break;
        case kOntoPage:
            PrintOnScreen(text);
            break;
        default: {
            // Said from the timer, between two steps of whatever draws now:
            // its drawing goes on where it was.
            if (Game.DebugLevel == 0) break;
            const Handle drawing = ImageGetDest();
            LogMessage(text, 1);
            ImageSetDest(drawing);
        }
    }
}

void BeginBoardDownload(DownloadLines lines) {
    BoardDownload = BoardDownloadState{};
    BoardDownload.LinesGo = lines;
    SayDownloadLine("Connecting to score server...");
    // Begun ahead, it runs behind the title and the menu and nothing waits on
    // it: a far server may take its time as long as each reply comes in time.
    BeginConnect(BoardDownload.Exchange, /*patient=*/lines == kHeldForPage);
    BoardDownload.Phase = kConnecting;
}

// One step of the download: the exchange under way moved on, and the next
// one begun when it has ended. Returns the seconds after which another step
// may find more to do, or -1 once the download is over.
double StepDownload() {
    ScoreExchange& ex = BoardDownload.Exchange;
    if (BoardDownload.Phase == kNotBegun || BoardDownload.Phase == kDownloaded) return -1;
    const double wait = StepScoreExchange(ex);
    if (wait >= 0) return wait;
    switch (BoardDownload.Phase) {
        case kConnecting:
            if (ex.Result == 1) {
                SayDownloadLine("Connected to server.. Downloading current leaderboard..");
                BeginBoard(ex);
                BoardDownload.Phase = kDownloading;
                return 0;
            }
            SayDownloadLine(ex.Result == 2 ? "UserID Banned" : "Could not connect to server..");
            break;
        case kDownloading:
            if (ex.Result == 1) {
                Game.ServerConnected = 1;
                BeginGoodbye(ex);
                BoardDownload.Phase = kLeaving;
                return 0;
            }
            SayDownloadLine("Could not download leaderboard..");
            break;
        default:
            break;
    }
    BoardDownload.Phase = kDownloaded;
    if (BoardDownload.Timer != 0) EventTimerSwitch(BoardDownload.Timer, TimerSwitch::Off);
    return -1;
}

// The layers the title never drew on have their memory handed over on a
// thread while the menu shows, so that the first passes of play and of the
// transition into it take no page faults.
void HandOverLayers() {
    for (const LayerDef& def : kLayers)
        if (def.layer != &DebugImage || Game.DebugLevel != 0) ImageFaultInAhead(*def.layer);
}

void LoadPlayFonts() { LoadGameFonts(kFontFile); }  // the title prints nothing in them

// The part of the rest of the start-up that reads and sets nothing of the
// game's but its own handles, in the order of its lines. It may run ahead, a
// step a pass, while the title's Enter is still held; the steps that take no
// pictures first while the workers still make them whole.
struct LoadAhead {
    void (*load)();
    bool pictures;
};
constexpr LoadAhead kLoadsAhead[] = {
    {LoadPlayImages, true}, {LoadTileSets, true}, {LoadDoorSprites, true},
    {EndPreloadedPictures, true}, {LoadSounds, false}, {HandOverLayers, false},
    {LoadPlayFonts, false},
};
std::array<bool, std::size(kLoadsAhead)> g_loadedAhead{};

// The next step that need not wait for the workers, if any; its lines wait
// for the end of the start-up.
bool LoadNextAhead(bool evenIfWaiting) {
    const bool waiting = !evenIfWaiting && ImagePreloadBusy();
    for (std::size_t i = 0; i < std::size(kLoadsAhead); ++i) {
        if (g_loadedAhead[i] || (kLoadsAhead[i].pictures && waiting)) continue;
        g_loadedAhead[i] = true;
        HoldStartUpLines(static_cast<int>(i));
        kLoadsAhead[i].load();
        return true;
    }
    return false;
}

void CreateLayers() {
    for (const LayerDef& def : kLayers)
        *def.layer = ImageNew(Game.ScreenWidth, def.panel ? kPanelHeight : Game.ScreenHeight);
    ScreenSet(ScreenImage);
    ImageSetDest(ScreenImage);
}

void LoadControllerMapping() {
    if (FileExists("Data\\Controller.inf")) {
        LoadController();
    } else {
        PadSetup.Enabled = 0;
    }
}

void SetEngineStartValues() {
    Game.AlphaEffect = 0;
    Game.ZoneName = ActiveFile;  // still empty: eight blanks
    Game.LoopEnabled = 1;
    Game.RedrawHUD = 1;
    Game.PanelHeight = kPanelHeight;
    Game.ShowMenu = 1;
    Game.ShowTitle = 1;
    Game.PanelTop = static_cast<int16>(kStatusBarHeight - Game.PanelHeight);
}

}  // namespace

// Steps that find more to do at once run together: a reply that is in should
// not wait for the next tick, or the board's many replies add up to seconds.
void StepBoardDownload() {
    while (StepDownload() == 0) {
    }
}

void LoadGameFonts(const std::string& file) {
    for (const FontDef& def : kFonts)
        Game.*def.field = LoadGameFont(file, def.pixelHeight, "MONOSPACE, BOLD", def.cellWidth);
}

int16 WallClockSecond() { return static_cast<int16>(StringToNumber(StringMid(ClockTimeText(), 7, 2))); }

void InitEngine() {
    InitEngineForTitle();
    FinishEngineStartUp();
}

void InitEngineForTitle() {
    g_loadedAhead = {};
    ForgetHeldStartUpLines();
    PreloadPictures();
    AnnounceStartUp("Engine -> Initializing.");
    CreateLayers();
    CreateTimers();
    LoadControllerMapping();
    LoadScreenImages();
    SetEngineStartValues();
}

bool LoadAheadOfPlay() { return LoadNextAhead(false); }

void FinishEngineStartUp() {
    while (LoadNextAhead(true)) {
    }
    // The start-up's lines on a page of their own: never over the title.
    ImageSetDest(ScreenImage);
    ImageClear();
    ShowHeldStartUpLines();
    BuildLootTable();
    LoadGame();
    DownloadBoard();
    if (Game.UserName.Trimmed() != "EDITME") Game.OnlineScores = 1;
    Player.MovementEnabled = 1;
    WaterAnimation.Period = kWaterPeriod;
    LastSecond = WallClockSecond();
    if (Game.DebugLevel != 0) EventTimerSwitch(FpsTimer, TimerSwitch::On);
    AnnounceStartUp("Engine -> Done.");
}

void CreateTimers() {
    for (const EventTimerDef& def : kEngineTimers) *def.timer = EventTimerNew();
    for (const EventTimerDef& def : kEngineTimers) EventTimerSet(*def.timer, def.interval, def.handler);
}

int EventTimerFor(GameEvent event) {
    for (const EventTimerDef& def : kUserTimers) {
        if (def.event != event) continue;
        if (*def.timer == 0) {
            *def.timer = EventTimerNew();
            EventTimerSet(*def.timer, def.interval, def.handler);
        }
        return *def.timer;
    }
    ErrorRaise(kErrorIllegalCall);
}

void StartBoardDownload() {
    BeginBoardDownload(kHeldForPage);
    BoardDownload.Timer = EventTimerNew();
    EventTimerSet(BoardDownload.Timer, kDownloadStep, StepBoardDownload);
    EventTimerSwitch(BoardDownload.Timer, TimerSwitch::On);
}

void DownloadBoard() {
    if (BoardDownload.Phase != kNotBegun) {
        // Begun ahead: the lines it has said so far; it goes on by itself.
        for (const std::string& line : BoardDownload.HeldLines) PrintOnScreen(line);
        BoardDownload.HeldLines.clear();
        BoardDownload.LinesGo = kToLog;
        return;
    }
    BeginBoardDownload(kOntoPage);
    for (double wait; (wait = StepDownload()) >= 0;) ConnectionWait(BoardDownload.Exchange.Connection, wait);
}

// The cool-down after an attack ends; a Bubble's curse that began within it
// keeps the latch closed until its own end.
void OpenAttackLatch() {
    if (!BubbleCurseRunning()) Game.AttackLatch = 0;
}

void ReleaseAttackLatch() {
    OpenAttackLatch();
    EventTimerSwitch(AttackTimer, TimerSwitch::Off);
}

void CountFrameRate() {
    Game.FramesPerSecond = FrameCount;
    FrameCount = 0;
}

// One unit of the pending change per tick. With nothing pending there is
// nothing to move: the timer may still be on until the next main-loop pass
// switches it off (menus and transitions run no passes), and a tick then must
// not change the money back and forth.
void TickMoneyCounter() {
    if (Game.CashPending == 0) return;
    if (Game.CashPending < 0) {
        Player.Zirels = static_cast<int16>(Player.Zirels - 1);
        Game.CashPending = static_cast<int16>(Game.CashPending + 1);
    } else {
        Player.Zirels = CountPlus(Player.Zirels, 1);  // pending money past the most the record holds is lost
        Game.CashPending = static_cast<int16>(Game.CashPending - 1);
    }
    PlaySound("Text", -1);
    Game.RedrawHUD = 1;
}
