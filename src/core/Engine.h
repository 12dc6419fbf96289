// The engine's one-time start-up: layers, event timers, images, sounds, the
// save file, the score board and the fonts; and three of the timer handlers.
#pragma once

#include <string>

#include "core/Records.h"
#include "platform.h"

// The whole start-up: InitEngineForTitle, then FinishEngineStartUp.
void InitEngine();
// What the title screen needs: the layers, the timers, the controller mapping
// and the title's pictures. The other pictures go on decoding on the preload
// workers meanwhile.
void InitEngineForTitle();
// The rest: the other pictures and the sounds, the save file, the score board
// and the fonts.
void FinishEngineStartUp();
// One step of the rest's loads that touch nothing of the game's (the layers'
// memory, pictures, tiles, doors, sounds) run ahead of FinishEngineStartUp,
// in a pass of its own, so that leaving the title is no single long pass;
// false when none is left.
bool LoadAheadOfPlay();
void CreateTimers();
// Begins the start-up's download of the score board and has a timer move it
// on while the game goes on (the title and the menu stay live); it ends by
// itself, within the exchange's time.
void StartBoardDownload();
// The timer's handler, every kDownloadStep seconds: the steps that find more
// to do at once.
inline constexpr double kDownloadStep = 0.01;
void StepBoardDownload();
// The start-up's download: when StartBoardDownload began it, the lines it has
// said so far (the rest only go to the debug log); otherwise it runs here to
// its end, saying its lines as it goes.
void DownloadBoard();

// Event handlers 1, 2 and 5.
void ReleaseAttackLatch();
// Lets the hero attack again, unless a Bubble's curse holds the sword back.
void OpenAttackLatch();
void CountFrameRate();
void TickMoneyCounter();

// Event numbers of the timers.
enum GameEvent {
    EventAttack = 1,
    EventFps = 2,
    EventMagrusk = 3,
    EventBubble = 4,
    EventMoney = 5,
    EventPotion = 6,
    EventGameOver = 7,
    EventDeathPause = 8,
    EventInputLock = 9,
};

// Binds a timer to event 8 or 9 on first use and keeps it: their users ask for
// the timer again and again, and a timer taken each time would never be freed.
// Returns the timer number (also kept in DeathTimer or InputLockTimer).
int EventTimerFor(GameEvent event);

// The seconds field (0..59) of the wall-clock time.
int16 WallClockSecond();
// The game's three fonts from a font file, into FontSmall, FontLarge, FontMedium;
// a missing file is error 53, one that is no font error 75.
void LoadGameFonts(const std::string& file);

// The game's font, loaded in three sizes.
inline constexpr const char* kFontFile = "Data\\Glyphon.ttf";
