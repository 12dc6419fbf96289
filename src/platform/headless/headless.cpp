// The headless back end: a virtual clock, scripted input, a frame budget, a
// null sound driver and a display that only counts what it is given.
#include "headless.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <thread>
#include <utility>

#include "backend.h"
#include "input_state.h"
#include "runtime.h"

namespace headless {
namespace {

// One scripted input. The kind decides which fields Apply reads: Key reads index and value, Type
// reads only keys, and Axis and Button read device, index and value.
struct ScriptEntry {
    enum Kind { Key, Type, Axis, Button } kind;
    int device = 0, index = 0;  // key code, or axis / button number
    float value = 0;            // key or button: 1 down, 0 up; axis position
    std::string keys;
};

// Time here is virtual. It moves only through WaitUntil and OnService's serviceStep, so runs
// repeat exactly however fast the host is.
class HeadlessBackend final : public backend::Backend {
public:
    HeadlessBackend() : sound_(backend::MakeNullSoundDriver()) {}

    // Resets all per-run state for a new run but keeps sound_. midnight_ is the configured date
    // read as UTC, so year 2000 becomes tm_year 100.
    void Begin(const Config& config) {
        config_ = config;
        now_ = 0;
        frame_ = 0;
        presents_ = 0;
        closed_ = false;
        title_.clear();
        script_.clear();
        actions_.clear();
        onPresent_ = nullptr;
        mouse_[0] = mouse_[1] = 0;
        std::tm day{};
        day.tm_year = config.year - 1900;
        day.tm_mon = config.month - 1;
        day.tm_mday = config.day;
        midnight_ = timegm(&day);
    }

    // ---- time
    double Now() override { return now_; }
    // Moves the clock forward only. A t already past leaves now_ as it is.
    void WaitUntil(double t) override {
        if (t > now_) now_ = t;
    }
    backend::WallTime Wall() override {
        // The wall time is startClock seconds past the configured midnight plus the virtual time.
        // With startClock 3600 and now_ 1.25, total is 3601.25, giving 01:00:01 on that day with
        // fraction 0.25.
        double total = config_.startClock + now_;
        double whole = std::floor(total);
        std::time_t t = midnight_ + static_cast<std::time_t>(whole);
        backend::WallTime w;
        gmtime_r(&t, &w.local);  // the virtual wall clock has no time zone
        w.fraction = total - whole;
        return w;
    }

    // ---- display
    void PresentPage(const std::uint32_t*, int, int, const ChangedArea&) override {
        ++presents_;
        // Runs after the count is raised, so the action sees this present included.
        if (onPresent_) onPresent_();
    }
    void SetTitle(std::string_view title) override { title_ = title; }
    void SetIcon() override {}
    void SetFullScreen(bool) override {}

    // ---- input
    void PollInput() override {
        // Applies every entry due at or before the current frame. Entries scripted for a frame
        // already passed are therefore applied at the next poll, not dropped.
        while (!script_.empty() && script_.begin()->first <= frame_) {
            ScriptEntry e = std::move(script_.begin()->second);
            script_.erase(script_.begin());
            Apply(e);
        }
    }

    backend::SoundDriver& Sound() override { return *sound_; }

    void OnFrame() override {
        // Checked before counting. With frameBudget 3, frames 1 to 3 run and the fourth call
        // throws. A negative budget means no limit. Input is applied before actions, so an action
        // at frame N sees the input scripted for N.
        if (config_.frameBudget >= 0 && frame_ >= config_.frameBudget) throw ProgramExit{0};
        ++frame_;
        PollInput();
        while (!actions_.empty() && actions_.begin()->first <= frame_) {
            auto action = std::move(actions_.begin()->second);
            actions_.erase(actions_.begin());
            action();
        }
    }

    void OnService() override {
        now_ += config_.serviceStep;
        // Only slows the run in real time; the virtual clock has already moved by serviceStep.
        if (config_.serviceSleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(config_.serviceSleep));
    }

    bool Interactive() const override { return false; }
    // A negative timeBudget disables the time limit. The limit is compared with virtual time, not
    // real time.
    bool QuitRequested() override { return closed_ || (config_.timeBudget >= 0 && now_ >= config_.timeBudget); }

    // ---- control
    void AddScript(int frame, ScriptEntry e) { script_.emplace(frame, std::move(e)); }
    void AddAction(int frame, std::function<void()> a) { actions_.emplace(frame, std::move(a)); }
    void SetOnPresent(std::function<void()> a) { onPresent_ = std::move(a); }
    int FrameCount() const { return frame_; }
    int PresentCount() const { return presents_; }
    const std::string& CurrentTitle() const { return title_; }
    void Close() { closed_ = true; }

private:
    void Apply(const ScriptEntry& e) {
        switch (e.kind) {
            case ScriptEntry::Key:
                input::KeyEvent(e.index, e.value != 0);
                break;
            case ScriptEntry::Type:
                for (std::size_t i = 0; i < e.keys.size(); ++i) {
                    // A '\0' with a character after it is typed as one two-character string. For
                    // example, "a\0Hb" types "a", then "\0H", then "b". A trailing lone '\0' is
                    // typed by itself.
                    if (e.keys[i] == '\0' && i + 1 < e.keys.size()) {
                        input::Typed(e.keys.substr(i, 2));
                        ++i;
                    } else {
                        input::Typed(std::string(1, e.keys[i]));
                    }
                }
                break;
            case ScriptEntry::Axis:
                if (e.device == input::kMouse) {
                    // Axes 1 and 2 set the first and second held coordinate. Any other axis
                    // changes nothing but still reports the held position.
                    if (e.index == 1 || e.index == 2) mouse_[e.index - 1] = e.value;
                    input::MouseMove(mouse_[0], mouse_[1]);
                } else {
                    input::ControllerAxis(e.device, e.index, e.value);
                }
                break;
            case ScriptEntry::Button:
                if (e.device == input::kMouse)
                    input::MouseButton(e.index, e.value != 0);
                else
                    input::ControllerButton(e.device, e.index, e.value != 0);
                break;
        }
    }

    Config config_;
    double now_ = 0;
    int frame_ = 0;
    int presents_ = 0;
    bool closed_ = false;
    std::time_t midnight_ = 0;
    float mouse_[2] = {0, 0};  // the scripted mouse position
    std::string title_;
    std::multimap<int, ScriptEntry> script_;  // equal frames keep their order
    std::multimap<int, std::function<void()>> actions_;
    std::function<void()> onPresent_;
    std::unique_ptr<backend::SoundDriver> sound_;
};

// One back end for the whole process: its sound driver outlives every run.
HeadlessBackend& H() {
    static HeadlessBackend instance;
    return instance;
}

// Set by Start and cleared by Stop, so Stop without a Start does nothing.
bool g_started = false;

}  // namespace

// The configuration is applied and the back end installed before the runtime is reset. The seed is
// set last, so the run's random draws start from it.
void Start(const Config& config) {
    H().Begin(config);
    backend::Install(&H());
    g_started = true;
    runtime::ResetAll();
    RandomSeed(config.seed);
}

void Stop() {
    if (!g_started) return;
    // Resets the runtime while this back end is still installed, then uninstalls it.
    runtime::ResetAll();
    backend::Install(nullptr);
    g_started = false;
}

bool Started() { return g_started; }

void ScriptKey(int frame, int code, bool down) {
    // Down is stored as 1 and up as 0; Apply treats any nonzero value as down.
    H().AddScript(frame, {ScriptEntry::Key, 0, code, down ? 1.0f : 0.0f, {}});
}

void ScriptType(int frame, const std::string& keys) { H().AddScript(frame, {ScriptEntry::Type, 0, 0, 0, keys}); }

void ScriptAxis(int frame, int device, int axis, float value) {
    H().AddScript(frame, {ScriptEntry::Axis, device, axis, value, {}});
}

void ScriptButton(int frame, int device, int button, bool down) {
    H().AddScript(frame, {ScriptEntry::Button, device, button, down ? 1.0f : 0.0f, {}});
}

int AddController(const std::string& name, int buttons, int axes) {
    return input::AddController(name, buttons, axes);
}

int Frame() { return H().FrameCount(); }
double Now() { return H().Now(); }
void Advance(double seconds) { ClockDelay(seconds); }
void OnFrameDo(int frame, std::function<void()> action) { H().AddAction(frame, std::move(action)); }
void CloseWindow() { H().Close(); }
int Presents() { return H().PresentCount(); }
void OnPresentDo(std::function<void()> action) { H().SetOnPresent(std::move(action)); }
std::string Title() { return H().CurrentTitle(); }
bool SavePage(const std::string& pngPath, Handle page) { return ImageSavePng(page, pngPath); }

}  // namespace headless

// Headless runs put the game on the caller's thread; a run without Start gets
// a default configuration for its duration.
int PlatformRun(int, char**, GameMain main) {
    // Stops only a back end this call started itself. A caller's own Start keeps its
    // configuration, script and counts after the run, where they can still be inspected.
    bool own = !headless::Started();
    if (own) headless::Start();
    int status = runtime::RunGame(main);
    if (own) headless::Stop();
    return status;
}
