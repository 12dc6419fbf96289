// The headless back end: no window and no sound device, a virtual clock that
// waits advance instead of sleeping, scripted input by frame, a frame budget.
// Tests, benchmarks and tools run the real game code through it. Everything
// here is called on the thread that runs the game (the caller's own).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform.h"

namespace headless {

struct Config {
    double startClock = 12 * 3600;  // wall clock at Start: seconds since midnight
    int year = 2024, month = 1, day = 1;  // and its date
    int frameBudget = -1;           // FrameLimit passes before the run ends (ProgramExit{0}); -1 unlimited
    double timeBudget = -1;         // virtual seconds before the run ends at the next safe point; -1 unlimited
    std::uint32_t seed = 1;         // RandomSeed at Start
    double serviceStep = 0.001;     // virtual seconds each ServiceEvents moves the clock on
    double serviceSleep = 0.0001;   // real seconds each ServiceEvents sleeps (lets socket peers answer)
};

// Installs the headless back end with a fresh virtual clock (0) and resets
// images, files, connections, sounds, timers, input, the shown page and the
// error trap. Stop resets them again and uninstalls it.
void Start(const Config& config = Config{});
void Stop();
bool Started();

// Scripted input. A frame is the number of FrameLimit passes so far (Frame()):
// an entry for frame n takes effect at the first input poll once n passes have
// run, so the pass after the n-th FrameLimit sees it; entries for frames
// already reached take effect at the next poll.
void ScriptKey(int frame, int code, bool down);               // key state from that frame on
void ScriptType(int frame, const std::string& keys);          // typed keys; "\0;" is one key (F1)
// Axes and buttons of a controller, or of the mouse (device 2).
void ScriptAxis(int frame, int device, int axis, float value);
void ScriptButton(int frame, int device, int button, bool down);
int AddController(const std::string& name, int buttons, int axes);  // a fake device; its number

int Frame();                  // FrameLimit passes (and input-wait passes) so far
double Now();                 // the virtual clock, seconds since Start
void Advance(double seconds); // moves the virtual clock on, with safe points (timers run)
void OnFrameDo(int frame, std::function<void()> action);  // runs when Frame() reaches frame (>= 1)
void CloseWindow();           // as if the window were closed: the next safe point ends the run

// What reached the "display".
int Presents();               // pages handed over so far
void OnPresentDo(std::function<void()> action);  // runs at every page handed over, until Start again
std::string Title();          // the window title last set
bool SavePage(const std::string& pngPath, Handle page = ScreenGet());  // a screenshot

}  // namespace headless
