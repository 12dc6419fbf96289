// The installed back end, and the detached one used when none is installed:
// real time, no window, no input, no sound device.
#include "backend.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace backend {
namespace {

// The fallback: a steady clock counted from construction, a null sound driver, and display and
// input calls that do nothing.
class DetachedBackend final : public Backend {
public:
    DetachedBackend() : start_(Clock::now()), sound_(MakeNullSoundDriver()) {}

    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    void WaitUntil(double t) override {
        double wait = t - Now();
        // A time already passed returns at once.
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

    WallTime Wall() override {
        auto now = std::chrono::system_clock::now();
        // Both parts come from one reading: 12:00:05.25 gives the broken-down time 12:00:05 and
        // the fraction 0.25.
        auto seconds = std::chrono::floor<std::chrono::seconds>(now);
        std::time_t t = std::chrono::system_clock::to_time_t(seconds);
        WallTime w;
        localtime_r(&t, &w.local);
        w.fraction = std::chrono::duration<double>(now - seconds).count();
        return w;
    }

    void PresentPage(const std::uint32_t*, int, int, const ChangedArea&) override {}
    void SetTitle(std::string_view) override {}
    void SetIcon() override {}
    void SetFullScreen(bool) override {}
    void PollInput() override {}
    SoundDriver& Sound() override { return *sound_; }
    bool Interactive() const override { return false; }
    bool QuitRequested() override { return false; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    std::unique_ptr<SoundDriver> sound_;
};

// Release on Install and acquire in Get let another thread see the installed back end fully built.
std::atomic<Backend*> g_installed{nullptr};

}  // namespace

Backend& Get() {
    if (Backend* b = g_installed.load(std::memory_order_acquire)) return *b;
    // Built on the first Get that finds nothing installed, and kept until the program exits.
    static DetachedBackend detached;
    return detached;
}

// The pointer is not owned: the caller keeps the back end alive while it is installed.
void Install(Backend* backend) { g_installed.store(backend, std::memory_order_release); }

}  // namespace backend
