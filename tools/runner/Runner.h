// The headless runner: the real game on the headless back end, driven by a key
// script for a number of frames, with screenshots of chosen frames.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One scripted input: a key, or a button or an axis of the scripted pad.
enum class InputSource { Key, PadButton, PadAxis };
struct KeyEvent {
    int frame;
    int code;  // the key code, or the pad's button or axis number
    bool down;
    InputSource source = InputSource::Key;
    float position = 0;  // an axis's, -1 .. 1
};

struct Options {
    std::string gameDir;           // the built game folder
    std::string scriptFile;        // "" for no keys at all
    std::string outDir = "run";    // screenshots, run.log, console.log, the working copy
    int frames = 600;              // passes before the run ends
    std::vector<int> shots;        // frames to take a screenshot of
    std::optional<unsigned> seed;  // the game's random seed; none: the game seeds from the virtual clock
    int debugLevel = 0;            // the game's debug level for this run
    bool inPlace = false;          // run in the game folder itself instead of a copy
    bool freshWorld = false;       // the built zone files over the working copy's own
    // Where --fresh-world takes the zones when the game folder has no NewWorld
    // of its own (a folder made before it had one): the build's zones.
    std::string builtWorldDir;
    std::string zone;              // "" for the title screen, else play begins in this zone
    int atX = -1, atY = -1;        // the hero's page position in that zone; -1: its arrival cell
    std::string saveFile;          // with a zone: this save's hero instead of a new one
    int padButtons = -1, padAxes = -1;  // a scripted game controller (device 3); -1: none
    // "" for none, else this file gets a line for each pass of play: "<frame>
    // <zone> <x> <y>", the hero's page position as the pass begins (HelpText).
    std::string traceFile;
    bool help = false;
    // For programs that steer the game as it runs (no command-line option):
    // called at every frame once the frame's scripted input is in, so that it
    // may read the game and script keys for the frames to come.
    std::function<void(int frame)> everyFrame;
    // Called once the working copy is made (with the fresh world, if asked),
    // before the game starts, with the copy's game folder: a program may set
    // the world as earlier play would have left it. A message it returns ends
    // the run before the game starts, as Result::error.
    std::function<std::string(const std::string& gameFolder)> prepare;
};

// A key by name: a letter or digit, Enter, Esc, Tab, Space, Backspace, F1..F12,
// Up, Down, Left, Right, or a number of two digits or more (the key code
// itself; a single digit is that digit's key).
std::optional<int> KeyCode(std::string_view name);

// Lines "<frame> <key> down|up" or "<frame> <key> tap [frames]" (down, then up
// that many frames later, 2 by default), where the key may also be a pad's
// "button<N>"; "<frame> axis<N> <position>" moves a pad's axis; '#' starts a
// comment.
bool ParseScript(std::istream& in, std::vector<KeyEvent>& events, std::string& error);

bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string HelpText();

// The status of a run whose game ended on its error screen (the game itself
// leaves that screen with status 0).
inline constexpr int kStatusErrorScreen = 3;

struct Result {
    int status = 0;                 // the game's exit status; kStatusErrorScreen when it ended on its error screen
    int framesRun = 0;
    std::vector<std::string> shots; // the PNG files written
    std::string errorReport;        // "Error.txt" when the game wrote one
    std::string error;              // why the run did not start, or its trace was cut short (status 2), or ""
    std::string gameError;          // the error that took the game to its error screen, or ""
};

// Runs the game. Writes "run.log" in the output folder and the screenshots
// "frame_NNNNN.png"; `log` gets the same lines as run.log. A zone to begin in
// that the working copy does not hold, no built zones for a fresh world, or a
// trace file that cannot be written, end it before the game starts, with
// Result::error; a trace that cannot be written on ends it at once.
Result Run(const Options& options, const std::vector<KeyEvent>& events, std::ostream& log);

}  // namespace runner
