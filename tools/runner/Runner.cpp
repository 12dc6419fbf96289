// The headless runner: options, the key script, the working copy of the game
// folder, and one run of the real game on the headless back end.
#include "Runner.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/Global.h"
#include "core/Main.h"
#include "core/StartInZone.h"
#include "headless.h"
#include "platform.h"
#include "world/Maps.h"

namespace fs = std::filesystem;

namespace runner {
namespace {

struct NamedKey {
    std::string_view name;
    int code;
};
constexpr NamedKey kNamedKeys[] = {
    {"enter", 13},           {"esc", 27},        {"escape", 27},        {"tab", 9},
    {"space", 32},           {"backspace", 8},   {"up", KeyUp},         {"down", KeyDownArrow},
    {"left", KeyLeft},       {"right", KeyRight},
};

// The folders the game only reads are linked; the ones it writes are copied.
constexpr std::string_view kLinkedFolders[] = {"Images", "Sounds", "Music", "NewWorld"};
constexpr std::string_view kCopiedFolders[] = {"Data", "World"};
constexpr std::string_view kSaveFile = "Data/Save.qls";
constexpr std::uintmax_t kSaveSize = sizeof(PlayerState);

// A scripted pad's buttons and axes, each.
constexpr int kMaxPadInputs = 32;

// The page the hero stands on, in pixels.
constexpr int kPageWidth = 1024, kPageHeight = 768;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ToInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ToFloat(std::string_view text, float& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "button3" or "axis2": a pad's input by kind and number (from 1).
bool PadInput(std::string_view text, std::string_view kind, int& number) {
    const std::string lower = Lower(text);
    return lower.starts_with(kind) && ToInt(std::string_view(lower).substr(kind.size()), number) && number >= 1;
}

// "BUTTONS,AXES" of the scripted pad.
bool ParsePad(std::string_view text, int& buttons, int& axes) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return ToInt(text.substr(0, comma), buttons) && ToInt(text.substr(comma + 1), axes) && buttons >= 0 &&
           buttons <= kMaxPadInputs && axes >= 0 && axes <= kMaxPadInputs;
}

bool ParseShots(std::string_view list, std::vector<int>& shots) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        int frame = 0;
        if (!ToInt(list.substr(0, comma), frame) || frame < 1) return false;
        shots.push_back(frame);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return !shots.empty();
}

// "X,Y" on the page.
bool ParsePosition(std::string_view text, int& x, int& y) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return ToInt(text.substr(0, comma), x) && ToInt(text.substr(comma + 1), y) && x >= 0 && x < kPageWidth &&
           y >= 0 && y < kPageHeight;
}

bool HoldsZones(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".qlz") return true;
    return false;
}

// The zones a new game begins on: the game folder's own NewWorld, which the
// build makes in every game folder, or else the build's zones.
fs::path FreshWorldFolder(const Options& options) {
    const fs::path own = fs::absolute(options.gameDir) / "NewWorld";
    if (HoldsZones(own) || options.builtWorldDir.empty()) return own;
    return fs::absolute(options.builtWorldDir);
}

// A fresh working copy of the game folder inside the output folder, so that a
// run never changes the built game's save file or zone files.
fs::path PrepareWorkFolder(const Options& options, const fs::path& out) {
    const fs::path game = fs::absolute(options.gameDir);
    if (options.inPlace) return game;
    const fs::path work = out / "game";
    fs::remove_all(work);
    fs::create_directories(work);
    for (std::string_view folder : kLinkedFolders)
        if (fs::exists(game / folder)) fs::create_directory_symlink(game / folder, work / folder);
    for (std::string_view folder : kCopiedFolders) {
        if (fs::exists(game / folder))
            fs::copy(game / folder, work / folder, fs::copy_options::recursive);
        else
            fs::create_directories(work / folder);
    }
    return work;
}

// The built zones over the working copy's own, so that no door opened or
// item taken in an earlier run carries over: in a copy, in place of them all
// (a change an earlier run cut short, which the next zone load would finish,
// included). Returns what went wrong, or "".
std::string CopyFreshWorld(const Options& options, const fs::path& work) {
    const fs::path built = FreshWorldFolder(options);
    if (!HoldsZones(built)) return "--fresh-world: no zone files in " + built.string();
    std::error_code ec;
    if (!options.inPlace) {
        fs::remove_all(work / "World", ec);
        fs::create_directories(work / "World", ec);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(built, ec)) {
        if (entry.path().extension() != ".qlz") continue;
        fs::copy_file(entry.path(), work / "World" / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) break;
    }
    if (ec) return "--fresh-world: " + ec.message() + " (" + built.string() + ")";
    return "";
}

// The entry of a run that begins in a zone: the game's start-up, the zone,
// then the main loop. The game's entry takes no arguments.
struct ZoneStart {
    std::string name;
    float x = -1, y = -1;
    bool nowhereToStand = false;  // the zone holds no ground the hero can stand on
};
ZoneStart g_zoneStart;

void MainInZone() {
    StartUp();
    if (!BeginPlayInZone(g_zoneStart.name, g_zoneStart.x, g_zoneStart.y)) {
        g_zoneStart.nowhereToStand = true;
        return;
    }
    for (;;) MainLoopPass();
}

// What a key going down types, as on a real keyboard: its character, a letter
// in lower case; "" for keys without one (arrows, function keys).
std::string TypedBy(int code) {
    if (code < 1 || code > 255) return "";
    return std::string(1, static_cast<char>(std::tolower(code)));
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ShotName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    return name;
}

// The --trace file: a line for each pass of play, "<frame> <zone> <x> <y>",
// where the hero stands as the pass begins. Each line goes to the system at
// once, so that a run that ends by an error or is killed keeps every line
// before. The passes while play waits (the title, the menus, the item screen,
// a potion's refill, GAME OVER, the error screen) get none.
class Trace {
public:
    // Creates or empties the file; false with the reason when it cannot.
    bool Open(const std::string& path, std::string& error) {
        path_ = path;
        file_.reset(std::fopen(path.c_str(), "w"));
        if (!file_) error = "--trace: cannot write " + path + ": " + std::strerror(errno);
        return file_ != nullptr;
    }
    explicit operator bool() const { return file_ != nullptr; }

    // The line of this frame, if it is a pass of play; false once a line
    // could not be written (the failure says why).
    bool Pass(int frame) {
        if (!file_ || !failure_.empty() || !Loop.BetweenPlayPasses) return failure_.empty();
        std::string zone = Game.ZoneName.Trimmed();
        if (zone.empty()) zone = "-";  // never an empty field
        char x[64], y[64];
        *std::to_chars(x, x + sizeof x - 1, Player.XPos, std::chars_format::fixed).ptr = '\0';
        *std::to_chars(y, y + sizeof y - 1, Player.YPos, std::chars_format::fixed).ptr = '\0';
        if (std::fprintf(file_.get(), "%d %s %s %s\n", frame, zone.c_str(), x, y) < 0 || std::fflush(file_.get()) != 0) {
            const int code = errno;
            const std::string written = std::to_string(lines_);
            failure_ = "--trace: writing " + path_ + " failed after " + written + " lines: " + std::strerror(code);
            return false;
        }
        ++lines_;
        return true;
    }
    const std::string& Failure() const { return failure_; }

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::string path_, failure_;
    int lines_ = 0;
};

// The output goes to the runner's log and to the caller's stream.
struct Tee {
    std::ofstream file;
    std::ostream& other;
    template <typename T>
    Tee& operator<<(const T& value) {
        file << value;
        other << value;
        return *this;
    }
};

}  // namespace

std::optional<int> KeyCode(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    const std::string lower = Lower(name);
    for (const NamedKey& key : kNamedKeys)
        if (lower == key.name) return key.code;
    int n = 0;
    if (lower.size() >= 2 && lower[0] == 'f' && ToInt(std::string_view(lower).substr(1), n) && n >= 1 && n <= 12)
        return KeyF(n);
    if (ToInt(name, n) && n > 0 && n < 65536) return n;
    return std::nullopt;
}

bool ParseScript(std::istream& in, std::vector<KeyEvent>& events, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string frameText, keyText, what, extra, more;
        if (!(fields >> frameText)) continue;  // blank or comment
        fields >> keyText >> what >> extra >> more;
        const auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        };
        int frame = 0;
        if (!ToInt(frameText, frame) || frame < 0) return fail("bad frame \"" + frameText + "\"");
        if (!more.empty()) return fail("too many fields");
        int padInput = 0;
        if (PadInput(keyText, "axis", padInput)) {
            float position = 0;
            if (!ToFloat(what, position) || position < -1 || position > 1) return fail("bad axis position");
            if (!extra.empty()) return fail("too many fields");
            events.push_back({frame, padInput, false, InputSource::PadAxis, position});
            continue;
        }
        const bool button = PadInput(keyText, "button", padInput);
        const auto code = button ? std::optional<int>(padInput) : KeyCode(keyText);
        if (!code) return fail("unknown key \"" + keyText + "\"");
        const InputSource source = button ? InputSource::PadButton : InputSource::Key;
        const std::string verb = Lower(what);
        if (verb == "down" || verb == "up") {
            if (!extra.empty()) return fail("too many fields");
            events.push_back({frame, *code, verb == "down", source});
        } else if (verb == "tap") {
            int length = 2;
            if (!extra.empty() && (!ToInt(extra, length) || length < 1)) return fail("bad tap length");
            events.push_back({frame, *code, true, source});
            events.push_back({frame + length, *code, false, source});
        } else {
            return fail("expected down, up or tap");
        }
    }
    return true;
}

std::string HelpText() {
    return R"(quenholt_runner: runs the game without a window, sound device or real clock.

Usage: quenholt_runner [options]
  --game DIR       the game folder the run copies (default: this build's game folder,
                   with the save, controller set-up, name and world your play left
                   there); the folder clean_game beside it holds the game as a new
                   player has it, which the tests play from
  --script FILE    key script (default: no keys)
  --frames N       passes of the main loop and its screens before the run ends (default 600)
  --shot LIST      frames to take a screenshot of, comma-separated (e.g. 1,60,300)
  --out DIR        output folder (default "run"): frame_NNNNN.png, run.log, console.log
  --seed N         the game's random seed: runs with the same seed play alike
                   (default: the game seeds itself from the virtual clock at start-up,
                   which reads the same in every run)
  --debug N        the game's debug level for this run (default 0; log lines from 1)
  --in-place       run in the game folder itself; by default the run works in a copy
                   (OUT/game) so that saves and zone files of the build stay untouched
  --fresh-world    the zones as the build made them (the game folder's NewWorld, or
                   this build's zones for a folder without one) in place of the run's
                   own, which the game rewrites as doors open and items are taken;
                   with --in-place, copied over the game folder's
  --zone NAME      skip the title screen and the menu: a new hero begins play in the
                   zone NAME (World/NAME.qlz), on its arrival cell; not with --in-place.
                   Where he cannot stand there (a wall, water, off the page) he
                   begins on the nearest ground where he can; a zone with none
                   ends the run with status 2
  --at X,Y         with --zone: the hero stands at pixel X,Y of the 1024 x 768 page
  --save FILE      with --zone: the hero of this save file (Data/Save.qls of a played
                   game) begins play instead of a new one, with its items
  --pad B,A        a scripted game controller of B buttons and A axes (device 3)
  --trace FILE     write FILE (created or emptied; relative to the folder the
                   runner starts in) with a line for each pass of play, below
  --help           this text

The status is the game's own (0 when the game ended or the frames ran out), 3 when
the game ended on its error screen (or was still on it), 2 when the run did not
start (a --trace file that cannot be written, say) or its trace could not be
written on, which ends it at once; the last line of the output says which, with
the error.

Every loop of the game that waits for the frame limiter (the main loop, the title
screen, the menus) counts one frame per pass, 60 to a second of virtual time.
Waits without the frame limiter (the death pause, typed text, transitions)
count no frames: a key held across one stays held until a later frame.
A screenshot of frame N shows the page as it is when frame N begins, that is
what the passes before it drew; of a frame the run did not reach, the page
the run ended on.

The trace: a line for each pass of play (the frames while play waits get
none: the title, the menus, the item screen, a potion's refill, GAME OVER,
the error screen), fields separated by one blank, more may follow later:
  <frame> <zone> <x> <y>
the frame's number (as the key script counts), the current zone's name, and
the hero's X and Y in pixels of the 1024 x 768 page (as --at takes them), as
the pass begins: where a screenshot of that frame shows him. Each line is
written through at once, so a run that ends early keeps its lines.

Key script, one event per line; '#' starts a comment:
  <frame> <key> down       the key is held from that frame on
  <frame> <key> up         and released
  <frame> <key> tap [N]    held for N frames (default 2)
  (a down and an up in the same frame: a tap between two passes, which the
  next pass reads as down, once, as the game takes a quick tap on a screen
  that reads the keyboard only a few times a second)
  <frame> buttonN down|up|tap [N]   button N of the --pad controller
  <frame> axisN <position>          axis N of the --pad controller, -1 to 1
Keys: a letter or digit (W stands for both w and W), Enter, Esc, Tab, Space,
Backspace, Up, Down, Left, Right, F1 .. F12, or a key code of two digits or
more (27 is Esc; a single digit is that digit's key). A key going down also
types its character, a letter in lower case, as on a real keyboard (the
controller set-up reads typed keys).

Example: leave the title screen, start a game, walk north for half a second:
  10 Enter tap
  40 Enter tap
  90 W down
  120 W up
The same walk from the first frame of play in Start32, over a fresh world:
  quenholt_runner --zone Start32 --fresh-world --script walk.txt
with walk.txt holding "1 W down" and "31 W up".
)";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        int n = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--in-place") {
            options.inPlace = true;
        } else if (arg == "--game") {
            if (!value(v)) return false;
            options.gameDir = v;
        } else if (arg == "--script") {
            if (!value(v)) return false;
            options.scriptFile = v;
        } else if (arg == "--out") {
            if (!value(v)) return false;
            options.outDir = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 1) return error = "--frames needs a whole number above 0", false;
            options.frames = n;
        } else if (arg == "--shot") {
            if (!value(v)) return false;
            if (!ParseShots(v, options.shots)) return error = "--shot needs frames above 0, comma-separated", false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 0) return error = "--seed needs a whole number", false;
            options.seed = static_cast<unsigned>(n);
        } else if (arg == "--debug") {
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 0 || n > 3) return error = "--debug needs 0 to 3", false;
            options.debugLevel = n;
        } else if (arg == "--fresh-world") {
            options.freshWorld = true;
        } else if (arg == "--zone") {
            if (!value(v)) return false;
            // The game's own test before a name becomes a path.
            if (!IsZoneName(v))
                return error = "--zone: \"" + std::string(v) + "\" is not a zone name (1 to 8 letters, digits, - or _)",
                       false;
            options.zone = v;
        } else if (arg == "--at") {
            if (!value(v)) return false;
            if (!ParsePosition(v, options.atX, options.atY))
                return error = "--at needs X,Y on the page: 0 to 1023, 0 to 767", false;
        } else if (arg == "--save") {
            if (!value(v)) return false;
            options.saveFile = v;
        } else if (arg == "--pad") {
            if (!value(v)) return false;
            if (!ParsePad(v, options.padButtons, options.padAxes))
                return error = "--pad needs BUTTONS,AXES, each 0 to " + std::to_string(kMaxPadInputs), false;
        } else if (arg == "--trace") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--trace needs a file name", false;
            options.traceFile = v;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    if (options.atX >= 0 && options.zone.empty()) return error = "--at needs --zone", false;
    if (!options.saveFile.empty() && options.zone.empty()) return error = "--save needs --zone", false;
    if (!options.zone.empty() && options.inPlace)
        return error = "--zone begins with a new hero, whose saves would replace the game folder's: not with --in-place",
               false;
    return true;
}

Result Run(const Options& options, const std::vector<KeyEvent>& events, std::ostream& log) {
    Result result;
    const fs::path out = fs::absolute(options.outDir);
    fs::create_directories(out);
    Tee tee{std::ofstream(out / "run.log"), log};

    const fs::path work = PrepareWorkFolder(options, out);
    const auto refuse = [&](const std::string& why) {
        result.status = 2;
        result.error = why;
        tee.file << why << "\n";
        return result;
    };
    // Before the run moves into the working copy: a relative path is the
    // caller's.
    Trace trace;
    if (std::string why; !options.traceFile.empty() && !trace.Open(options.traceFile, why)) return refuse(why);
    for (const KeyEvent& e : events) {
        if (e.source == InputSource::Key) continue;
        const bool axis = e.source == InputSource::PadAxis;
        if (e.code > (axis ? options.padAxes : options.padButtons))
            return refuse(std::string("the script moves pad ") + (axis ? "axis " : "button ") + std::to_string(e.code) +
                          ", which --pad does not give");
    }
    if (options.freshWorld)
        if (const std::string why = CopyFreshWorld(options, work); !why.empty()) return refuse(why);
    if (options.prepare)
        if (const std::string why = options.prepare(work.string()); !why.empty()) return refuse(why);
    if (!options.zone.empty()) {
        ResetGlobals();
        SetGameConstants();
        const fs::path file = work / "World" / (options.zone + Game.MapExtension.Trimmed());
        if (!fs::is_regular_file(file)) return refuse("--zone: no zone " + options.zone + " (" + file.string() + ")");
        // No save file: the hero is the one a new game has, unless one is given.
        fs::remove(work / kSaveFile);
        if (!options.saveFile.empty()) {
            std::error_code ec;
            if (fs::file_size(options.saveFile, ec) != kSaveSize || ec)
                return refuse("--save: " + options.saveFile + " is not a save file of " + std::to_string(kSaveSize) +
                              " bytes");
            fs::copy_file(options.saveFile, work / kSaveFile, ec);
            if (ec) return refuse("--save: " + ec.message() + " (" + options.saveFile + ")");
        }
    }
    const fs::path before = fs::current_path();
    fs::current_path(work);
    fs::remove(work / "Error.txt");
    tee << "game folder: " << work.string() << "\n"
        << "frames: " << options.frames << ", seed: "
        << (options.seed ? std::to_string(*options.seed) : std::string("from the clock"))
        << ", debug level: " << options.debugLevel << "\n";
    if (trace) tee << "trace: " << options.traceFile << "\n";

    headless::Config config;
    config.frameBudget = options.frames;
    config.seed = options.seed.value_or(1);
    config.serviceSleep = 0;
    headless::Start(config);
    const int pad = options.padButtons >= 0 ? headless::AddController("Scripted pad", options.padButtons, options.padAxes) : 0;
    if (pad != 0)
        tee << "pad: device " << pad << ", " << options.padButtons << " buttons, " << options.padAxes << " axes\n";
    for (const KeyEvent& e : events) {
        switch (e.source) {
            case InputSource::Key:
                headless::ScriptKey(e.frame, e.code, e.down);
                if (const std::string typed = e.down ? TypedBy(e.code) : ""; !typed.empty())
                    headless::ScriptType(e.frame, typed);
                tee << "frame " << e.frame << ": key " << e.code << (e.down ? " down" : " up") << "\n";
                break;
            case InputSource::PadButton:
                headless::ScriptButton(e.frame, pad, e.code, e.down);
                tee << "frame " << e.frame << ": pad button " << e.code << (e.down ? " down" : " up") << "\n";
                break;
            case InputSource::PadAxis:
                headless::ScriptAxis(e.frame, pad, e.code, e.position);
                tee << "frame " << e.frame << ": pad axis " << e.code << " at " << e.position << "\n";
                break;
        }
    }
    for (int frame : options.shots) {
        const fs::path file = out / ShotName(frame);
        headless::OnFrameDo(frame, [file, frame, &result, &tee] {
            if (headless::SavePage(file.string())) {
                result.shots.push_back(file.string());
                tee << "frame " << frame << ": screenshot " << file.filename().string() << "\n";
            } else {
                tee << "frame " << frame << ": screenshot failed\n";
            }
        });
    }

    // At each frame the trace's line, then the steering's call; each frame
    // books the next one. A trace that cannot be written on ends the run.
    std::function<void(int)> eachFrame;
    if (trace || options.everyFrame) {
        eachFrame = [&eachFrame, &options, &trace](int frame) {
            if (!trace.Pass(frame)) headless::CloseWindow();
            if (options.everyFrame) options.everyFrame(frame);
            headless::OnFrameDo(frame + 1, [&eachFrame, frame] { eachFrame(frame + 1); });
        };
        headless::OnFrameDo(1, [&eachFrame] { eachFrame(1); });
    }

    ResetGlobals();
    // No score server: port 0 is no address, so the start-up's download fails
    // without a look-up. A look-up or a connection takes real time, which the
    // headless clock counts, and a run with the same seed would then differ.
    Tools.ScoreServerHost = "127.0.0.1";
    Tools.ScoreServerPort = 0;
    // A run in a zone begins a new hero on the world it was given, played or not.
    Tools.KeepWorld = !options.zone.empty();
    SetDebugLevelForTools(options.debugLevel);
    SetRandomSeedForTools(options.seed);
    if (options.zone.empty()) {
        result.status = PlatformRun(0, nullptr, Main);
    } else {
        g_zoneStart = {options.zone, static_cast<float>(options.atX), static_cast<float>(options.atY)};
        tee << "zone: " << options.zone;
        if (options.atX >= 0) tee << " at " << options.atX << "," << options.atY;
        tee << "\n";
        result.status = PlatformRun(0, nullptr, MainInZone);
        if (g_zoneStart.nowhereToStand) {
            result.status = 2;
            result.error = "--zone: " + options.zone + " has no ground on the page where the hero can stand";
        }
    }
    SetDebugLevelForTools(0);
    SetRandomSeedForTools(std::nullopt);
    Tools.KeepWorld = false;
    result.framesRun = headless::Frame();
    // The game leaves its error screen as it leaves any other (status 0), and
    // a frame budget spent there ends the run as well: a caller that reads
    // the status must still see the failure.
    if (const std::uint32_t code = ErrorCode(); code != 0) {
        const std::string file = ErrorIncludeFile();
        result.gameError = "error " + std::to_string(code) + " (" + ErrorPlatformText(code) + ") in " +
                           (file.empty() ? "the main program" : file) + " line " +
                           std::to_string(file.empty() ? ErrorLine() : ErrorIncludeLine());
        if (result.status == 0) result.status = kStatusErrorScreen;
    }
    if (!trace.Failure().empty()) {
        result.status = 2;
        result.error = trace.Failure();
    }
    // Frames the run did not reach: the page it ended on (the credits, say,
    // which the program's end shows without another pass).
    for (int frame : options.shots) {
        if (frame <= result.framesRun) continue;
        const fs::path file = out / ShotName(frame);
        if (headless::SavePage(file.string())) {
            result.shots.push_back(file.string());
            tee << "frame " << frame << ": not reached; screenshot of the last page " << file.filename().string() << "\n";
        }
    }
    headless::Stop();

    if (fs::exists(work / "Error.txt")) result.errorReport = ReadWhole(work / "Error.txt");
    fs::current_path(before);
    // The report first, so that the last line says how the run ended.
    if (!result.errorReport.empty()) {
        tee << "error report:\n" << result.errorReport;
        if (result.errorReport.back() != '\n') tee << "\n";
    }
    if (!result.error.empty()) tee << result.error << "\n";
    tee << "ended after " << result.framesRun << " frames with status " << result.status;
    if (!result.gameError.empty()) tee << ": the game ended on its error screen, " << result.gameError;
    tee << "\n";
    return result;
}

}  // namespace runner
