// The program's start-up and its main loop: one frame of the game per pass,
// held at 60 passes per second, for as long as the program runs.
#include "core/Main.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "controller/Controller.h"
#include "core/Actions.h"
#include "core/Cleared.h"
#include "core/Engine.h"
#include "core/Frame.h"
#include "core/Global.h"
#include "core/Names.h"
#include "core/Save.h"
#include "core/Update.h"
#include "diagnostics/Error.h"
#include "objects/player/Kovi.h"
#include "sprites/Kinds.h"
#include "sound/Audio.h"
#include "ui/Menus.h"
#include "ui/UI.h"
#include "world/Environment.h"

namespace {

constexpr double kPassesPerSecond = 60;
constexpr int kLowHealthSound = 21;

// ---------------------------------------------------------------- inputs

// The controller byte that also holds an input, and the value that means held.
enum class PadByte { None, AxisX, AxisY, ButtonA, ButtonB, ButtonStart };
constexpr std::uint8_t kPadLeftUp = 255, kPadRightDown = 1, kPadPressed = 255;

struct Input {
    int key1, key2;  // character codes; a letter by both cases
    PadByte pad;
    std::uint8_t padValue;
};

constexpr Input kNorthInput{87, 119, PadByte::AxisY, kPadLeftUp};
constexpr Input kSouthInput{83, 115, PadByte::AxisY, kPadRightDown};
constexpr Input kWestInput{65, 97, PadByte::AxisX, kPadLeftUp};
constexpr Input kEastInput{68, 100, PadByte::AxisX, kPadRightDown};
constexpr Input kPrimary{69, 101, PadByte::ButtonA, kPadPressed};
constexpr Input kSecondary{81, 113, PadByte::ButtonB, kPadPressed};
constexpr int kKeyTab = 9, kKeyEsc = 27, kKeySelect1 = 49, kKeySelect2 = 50;

std::uint8_t PadValue(PadByte which) {
    switch (which) {
        case PadByte::AxisX: return static_cast<std::uint8_t>(Pad.AxisX);
        case PadByte::AxisY: return static_cast<std::uint8_t>(Pad.AxisY);
        case PadByte::ButtonA: return static_cast<std::uint8_t>(Pad.ButtonA);
        case PadByte::ButtonB: return static_cast<std::uint8_t>(Pad.ButtonB);
        case PadByte::ButtonStart: return static_cast<std::uint8_t>(Pad.ButtonStart);
        case PadByte::None: break;
    }
    return 0;
}

bool Held(const Input& input) {
    return KeyDown(input.key1) || KeyDown(input.key2) ||
           (input.pad != PadByte::None && PadValue(input.pad) == input.padValue);
}

bool StartButtonHeld() { return PadValue(PadByte::ButtonStart) == kPadPressed; }

// Movement, first match wins.
struct MoveInput {
    const Input* input;
    std::string_view action;
};
constexpr MoveInput kMoves[] = {
    {&kNorthInput, "North"},
    {&kSouthInput, "South"},
    {&kWestInput, "West"},
    {&kEastInput, "East"},
};

// ---------------------------------------------------------------- debug keys

void ShowLayer(Handle layer) { ScreenSet(layer); }

void KillHero() {
    Player.Health = 0;
    KillPlayer();
}

void DumpOnPurpose() { ErrorRaise(kErrorOnPurpose); }

// The function keys at a debug level other than 0, first match wins. A layer
// is named through its variable: the grey copies replace some layers' handles.
struct DebugKey {
    int code;
    Handle* layer;   // shows this layer, or
    void (*action)();  // runs this
};
const DebugKey kDebugKeys[] = {
    {KeyF(1), &ScreenImage, nullptr},  {KeyF(2), &CollisionImage, nullptr}, {KeyF(3), &NextMapImage, nullptr},
    {KeyF(4), &MapLayer, nullptr},     {KeyF(5), &SpriteLayer, nullptr},    {KeyF(6), nullptr, KillHero},
    {KeyF(12), nullptr, DumpOnPurpose},
};

// ---------------------------------------------------------------- start-up

// The error trap's handler: the handler ends the program; should it ever come
// back, the program ends here.
void TrapHandler() {
    DumpError();
    ProgramEnd();
}

void SetNullZoneNames() {
    CurrentZone.Name = "NULL";
    CurrentZone.ExitNorth = "NULL";
    CurrentZone.ExitEast = "NULL";
    CurrentZone.ExitSouth = "NULL";
    CurrentZone.ExitWest = "NULL";
    CurrentZone.SecretZone = "NULL";
}

// ---------------------------------------------------------------- the pass

// Counts the wall clock's seconds in which a pass ran. The record holds at most
// 32767 seconds; the count stops there rather than turning negative.
void TickPlayTime() {
    if (WallClockSecond() == LastSecond || Game.ClockStopped != 0) return;
    if (Player.PlayTime < std::numeric_limits<int16>::max()) Player.PlayTime = static_cast<int16>(Player.PlayTime + 1);
    LastSecond = WallClockSecond();
}

// A bought item still held up over the hero's head, not yet granted.
bool PurchaseBeingHandedOver() {
    for (int i = 1; i <= kSlots; ++i)
        if (Specials(i).Active == 1 && KindOf(Specials(i)).purchase) return true;
    return false;
}

void RunMoneyCounter() {
    if (Game.CashPending != 0 && Game.CashTimerOn == 0) {
        EventTimerSwitch(MoneyTimer, TimerSwitch::On);
        Game.CashTimerOn = 1;
    } else if (Game.CashPending == 0 && Game.CashTimerOn == 1) {
        // The price is saved with the item it paid for, never before it: a
        // game ended during the hand-over keeps both the money and the offer.
        if (PurchaseBeingHandedOver()) return;
        SaveGame("Modifying Cash");
        EventTimerSwitch(MoneyTimer, TimerSwitch::Off);
        Game.CashTimerOn = 0;
    }
}

void RunEnvironment() {
    if (CurrentZone.OpenCondition >= 1 && Player.DeathWaitDone == 0) CheckLockdown(0);
    if (CurrentZone.ZoneType == kZoneOverworld) AnimateWater();
    if (Player.IsInsideRoom == 0 && IsPlayerInPlayfield() == 1) Player.IsInsideRoom = 1;
}

void TakeEscAndDebugKeys() {
    if (KeyDown(kKeyEsc)) {
        PlayMusic(kMusicStop);
        PlaySound("", 0);
        Game.ShowMenu = 1;
        return;
    }
    if (Game.DebugLevel == 0) return;
    for (const DebugKey& key : kDebugKeys) {
        if (!KeyDown(key.code)) continue;
        if (key.layer != nullptr)
            ShowLayer(*key.layer);
        else
            key.action();
        return;
    }
}

void TakeMovement() {
    for (const MoveInput& move : kMoves) {
        if (!Held(*move.input)) continue;
        if (Player.MovementEnabled == 1) HandleAction(move.action);
        return;
    }
    if (KeyDown(kKeyTab) && Game.InputLock < 2) {
        ShowItemSelect();
    } else if (StartButtonHeld()) {
        ShowItemSelect();
    } else {
        Player.AnimationEnabled = 0;
    }
}

// An attack starts only while the latch is open; the attack timer opens it
// again 0.25 s later, so a held input repeats at that pace.
void StartAttack(std::string_view action) {
    HandleAction(action);
    EventTimerSwitch(AttackTimer, TimerSwitch::On);
    Game.AttackLatch = 1;
}

void TakeAttacks() {
    if (Held(kPrimary)) {
        if (Player.PrimarySelected > 0 && IsPlayerInPlayfield() == 1) {
            Player.AnimationEnabled = 0;
            if (Game.AttackLatch == 0) StartAttack("Primary");
        }
    } else if (Held(kSecondary)) {
        if (Player.SecondarySelected != 0 && IsPlayerInPlayfield() == 1 && Game.AttackLatch == 0)
            StartAttack("Secondary");
    }
}

void EndOfPass() {
    FrameCount = static_cast<int16>(static_cast<std::uint16_t>(FrameCount) + 1u);
    if (Game.HurtCooldown > 0 && Game.ContactThisFrame == 0) Game.HurtCooldown = static_cast<int16>(Game.HurtCooldown - 1);
    if (Player.Health <= 2 && Player.Health > 0 && !SoundPlaying(SoundHandles(kLowHealthSound)))
        PlaySound("LowHealth", -1);
    Game.ContactThisFrame = 0;
}

}  // namespace

// ---------------------------------------------------------------- records

void SetGameConstants() {
    Game.ScreenWidth = 1024;
    Game.ScreenHeight = 768;
    Game.SlotCount = 50;
    Game.DebugLevel = static_cast<int16>(Tools.DebugLevel);
    Game.FieldTop = 200;
    Game.FieldBottom = Game.ScreenHeight;
    Game.FieldLeft = 0;
    Game.FieldRight = Game.ScreenWidth;
    Game.TileBase = 80;
    Game.OverworldTileCount = 106;
    Game.DungeonTileCount = 16;
    Game.ClearedCount = 8;
    Game.MaxTextLength = 47;
    Game.MapExtension = ".qlz";
    Game.MusicMuted = 0;
}

void SetNewGameValues() {
    Player.Direction = kSouth;
    Player.Frame = 1;
    Player.MaxDelay = 8;
    Player.SpriteSize = 23;
    Player.MaxHealth = 6;
    Player.Health = 6.0f;
    Player.MovementSpeed = 4.0f;
    Player.CheckOffset = 6;
    Player.Ring = 1;
    Player.DamageFactor = 1.0f;
}

void SetDebugLevelForTools(int level) { Tools.DebugLevel = level; }

void SetRandomSeedForTools(std::optional<unsigned> seed) { Tools.RandomSeed = seed; }

void SetStartValues() {
    SetGameConstants();
    SetNewGameValues();
}

// The trace field names the file while it is read, so that a missing or empty
// user file is named in the error report, and says what it said before once
// the name is in.
void ReadUserFile() {
    const FixedText<15> traced = Game.SubData;
    Game.SubData = "User.txt";
    const int file = FileFree();
    FileOpen("Data\\User.txt", FileMode::Input, file);
    Game.UserName = FileInputString(file);
    FileClose(file);
    Game.SubData = traced;
}

namespace {

// A damaged save or a played world set aside is said among the start-up
// lines, which the menu or the title would cover at once: the page stays a
// while, so that the player reads that his game starts anew, and where his
// files went.
constexpr double kStartedAnewSeconds = 4;

void LetTheStartedAnewLinesBeRead() {
    if (!StartedAnew()) return;
    for (int pass = 0; pass < kStartedAnewSeconds * kPassesPerSecond; ++pass) FrameLimit(kPassesPerSecond);
}

// The start-up up to what the title screen needs.
void StartUpForTitle() {
    ErrorTrap(TrapHandler);
    DeleteOldReport();
    SetStartValues();
    SetNullZoneNames();
    WindowIcon();
    WindowTitle = "Quenholt v1.2";
    WindowSetTitle(WindowTitle);
    RandomSeed(Tools.RandomSeed ? static_cast<double>(*Tools.RandomSeed) : ClockSeconds());
    if (Game.DebugLevel >= 2) {
        ConsoleTitle("Quenholt Debug Console");
        ConsoleShow();
    }
    ReadUserFile();
    GameNumber = 3;
    const bool ownServer = Tools.ScoreServerHost.empty();
    ServerHost = ownServer ? kScoreServerHost : Tools.ScoreServerHost;
    ServerPort = ownServer ? kScoreServerPort : Tools.ScoreServerPort;
    InitEngineForTitle();
}

}  // namespace

void StartUp() {
    StartUpForTitle();
    FinishEngineStartUp();
    LetTheStartedAnewLinesBeRead();
}

void MainLoopPass(PassFrame Frame) {
    if (Game.ShowTitle == 1) ShowTitleScreen();
    if (Game.ShowMenu == 1) ShowMainMenu();
    TickPlayTime();
    Loop.BetweenPlayPasses = Game.GameOver == 0;
    FrameLimit(kPassesPerSecond);
    Loop.BetweenPlayPasses = false;
    RunMoneyCounter();
    RunEnvironment();
    TakeEscAndDebugKeys();
    if (PadSetup.Enabled == 1) PollController();
    TakeMovement();
    TakeAttacks();
    if (!KeyDown(kKeySelect1) && !KeyDown(kKeySelect2)) Game.SelectLatch = 0;
    UpdateFrame();
    if (Frame == PassFrame::Drawn) DrawFrame();
    CheckMusicLoop();
    EndOfPass();
}

// The title shows as soon as its own pictures are in; the rest of the
// start-up follows when it is left, its pictures decoded meanwhile. The score
// board comes meanwhile too, while the title and the menu stay live.
void Main() {
    StartUpForTitle();
    StartBoardDownload();
    ShowTitleScreen();
    FinishEngineStartUp();
    LetTheStartedAnewLinesBeRead();
    Game.ShowTitle = 0;  // shown: the first pass goes on to the main menu
    for (;;) MainLoopPass();
}

void ReleaseInputLock() {
    Game.InputLock = 0;
    EventTimerSwitch(InputLockTimer, TimerSwitch::Off);
}
