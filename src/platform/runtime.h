// The runtime's internal seams: safe points, timers, presentation and the
// runner, shared by time.cpp, screen.cpp, input.cpp, runner.cpp and the two
// back ends. Only platform sources (and tests) include this.
#pragma once

#include "platform.h"

namespace runtime {

// How far into its period a pass's page goes to the display. A pass whose
// work is done sooner waits for it, so that a pass with more work than the
// one before (the first picture of a zone change) does not show its page
// later in its period than that one did; the cost is this much of the time
// from a key to the frame that shows it.
inline constexpr double kHandOverAt = 0.007;

// One safe point: ends the game when the window was closed, takes input from
// the back end, runs due timer handlers, hands the shown page to the display
// (not when `present` is false: inside the wait of a pass, whose page went
// over as the wait began).
void SafePoint(bool present = true);

// Waits until the back end's clock reaches `until`, with safe points meanwhile.
void WaitWithService(double until, bool present = true);

// One pass of an input wait (TextInputNumber, ProgramEnd): hands the page
// over, waits `seconds` with safe points, then counts as a pass for the back
// end (OnFrame).
void WaitPass(double seconds);

// Due timer handlers, unless the error handler was entered or timers stopped.
void RunDueTimers();
// The earliest time at which a timer handler could run; +infinity when none.
double NextTimerDue();
// Switches every timer off and keeps them off (the program is ending).
void StopTimers();

// Forgets all timers and the frame limiter's deadline.
void ResetTime();

// Runs the game function with the error trap around it and returns the process
// status; closes files, connections and sounds afterwards.
int RunGame(GameMain main);

// Resets every platform registry for a fresh run (tests, headless Start/Stop):
// images, files, connections, sounds, timers, input, the shown page, errors.
void ResetAll();

}  // namespace runtime

namespace screen {

// The shortest time between two pages handed to the display: a little under
// 1/60 s, so that a 60 Hz loop hands over every pass.
inline constexpr double kPresentInterval = 1.0 / 62;

// Hands the shown page to the back end, at most about 60 times a second
// (always when `force`).
void Present(bool force = false);

// When the shown page, if it holds anything the display has not had, may go
// to it next (infinity when it holds nothing new).
double NextPresentAt();

// Forgets the shown page and the presentation clock.
void Reset();

}  // namespace screen
