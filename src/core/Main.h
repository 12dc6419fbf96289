// The program's entry: start-up, the main loop, the records' start values and
// the handler of the main menu's input lock.
#pragma once

#include <optional>

// Gives the game record its constants and the hero record its new-game values
// (the values a hero has when no save file exists).
void SetGameConstants();
void SetNewGameValues();
void SetStartValues();  // both, in that order

// The debug level that SetGameConstants gives the game record: 0 in the game
// as built. Only tools that run the real game (the headless runner) change it.
void SetDebugLevelForTools(int level);

// The seed that start-up gives the random generator instead of the clock's
// reading, so that a tool's run replays; none (the game as built) seeds from
// the clock.
void SetRandomSeedForTools(std::optional<unsigned> seed);

// Reads the board name from "Data\User.txt" into the game record.
void ReadUserFile();

// The start-up sequence up to and including the engine start-up; the main
// loop is not entered.
void StartUp();
// One pass of the main loop. A pass whose frame is not drawn plays the world
// all the same (drawing a frame changes nothing in it): for checks that play
// the world over many thousands of times.
enum class PassFrame { Drawn, NotDrawn };
void MainLoopPass(PassFrame Frame = PassFrame::Drawn);
// The program's entry: the start-up, the title screen (shown before the
// start-up's part that only play needs), then MainLoopPass for ever.
void Main();

// Event 9: ends the input lock that the main menu set.
void ReleaseInputLock();

// The score server's host name and port.
inline constexpr const char* kScoreServerHost = "scores.quenholt.example";
inline constexpr int kScoreServerPort = 3571;
