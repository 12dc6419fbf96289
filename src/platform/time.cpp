// Clocks, the frame limiter, delays, event timers and the safe points at which
// timer handlers run. Everything here runs on the game thread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "backend.h"
#include "errors_internal.h"
#include "input_state.h"
#include "platform.h"
#include "runtime.h"

namespace {

constexpr double kTicksPerSecond = 18.2;  // the classic timer's resolution
constexpr double kLateSlack = 0.032;      // a pass this late keeps the limiter's rhythm
constexpr double kWaitSlice = 0.010;      // longest sleep between two safe points
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Timer {
    bool used = false;
    bool on = false;
    bool running = false;  // its handler is on the stack: never entered again
    double interval = 0;
    TimerHandler handler = nullptr;
    double due = 0;
};

struct Limiter {
    bool started = false;
    double last = 0;  // the time the previous pass was released
};

std::vector<Timer> g_timers;  // timer number n lives at index n - 1
bool g_timersStopped = false;
Limiter g_limiter;

backend::Backend& B() { return backend::Get(); }

Timer& TimerAt(int number) {
    if (number < 1 || number > static_cast<int>(g_timers.size()) || !g_timers[number - 1].used) ErrorRaise(5);
    return g_timers[number - 1];
}

bool Runnable(const Timer& t) { return t.used && t.on && t.handler && !t.running; }

// Marks a timer as running for the life of one handler call. The timer table
// may grow while the handler runs, so it is looked up again by number.
class RunningMark {
public:
    explicit RunningMark(int number) : number_(number) { g_timers[number_ - 1].running = true; }
    ~RunningMark() {
        if (number_ <= static_cast<int>(g_timers.size())) g_timers[number_ - 1].running = false;
    }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    int number_;
};

double SecondsOfDay() {
    backend::WallTime w = B().Wall();
    return w.local.tm_hour * 3600.0 + w.local.tm_min * 60.0 + w.local.tm_sec + w.fraction;
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- clocks

double ClockSeconds() {
    double s = SecondsOfDay();
    return std::floor(s * kTicksPerSecond) / kTicksPerSecond;
}

double ClockMonotonic() { return B().Now(); }

std::string ClockTimeText() {
    std::tm t = B().Wall().local;
    return TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
}

std::string ClockDateText() {
    std::tm t = B().Wall().local;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return buf;
}

// ---------------------------------------------------------------- waiting

void ClockDelay(double seconds) {
    if (!(seconds > 0)) {  // zero, negative or NaN: only a safe point
        runtime::SafePoint();
        return;
    }
    runtime::WaitWithService(B().Now() + seconds);
}

void FrameLimit(double rate) {
    backend::Backend& b = B();
    const bool paced = rate > 0 && std::isfinite(rate);
    // The pass that ends here has drawn its page: it goes to the display
    // once, not at some safe point of the wait; at the same point of every
    // period, and never sooner after the page before than the display takes
    // a new one (after a transition's last picture, say).
    const double page = screen::NextPresentAt();  // infinity: nothing new to hand over
    if (paced && g_limiter.started && page < kInfinity) {
        const double at = std::max(g_limiter.last + runtime::kHandOverAt, page);
        if (b.Now() < at) runtime::WaitWithService(at, false);
    }
    screen::Present(true);
    double now = b.Now();
    if (!paced) {  // no sensible rate: a pass without a wait
        runtime::SafePoint(false);
        g_limiter = {true, now};
    } else {
        double period = 1.0 / rate;
        if (!g_limiter.started) g_limiter = {true, now};
        double deadline = g_limiter.last + period;
        if (now <= deadline) {
            runtime::WaitWithService(deadline, false);
            g_limiter.last = deadline;
        } else {
            runtime::SafePoint(false);
            // A little late: keep the rhythm. Later: start again from now, so slow
            // passes are not made up for by a burst of fast ones.
            g_limiter.last = (now - deadline <= kLateSlack) ? deadline : now;
        }
    }
    b.OnFrame();
    b.PollInput();
    input::LookBegins();
}

void ServiceEvents() {
    B().OnService();
    runtime::SafePoint();
}

// ---------------------------------------------------------------- event timers

int EventTimerNew() {
    for (std::size_t i = 0; i < g_timers.size(); ++i) {
        if (!g_timers[i].used) {
            g_timers[i] = Timer{};
            g_timers[i].used = true;
            return static_cast<int>(i) + 1;
        }
    }
    if (g_timers.size() >= 1u << 20) ErrorRaise(5);
    g_timers.push_back(Timer{});
    g_timers.back().used = true;
    return static_cast<int>(g_timers.size());
}

void EventTimerSet(int timer, double intervalSeconds, TimerHandler handler) {
    Timer& t = TimerAt(timer);
    if (!(intervalSeconds > 0) || !std::isfinite(intervalSeconds)) ErrorRaise(5);
    t.interval = intervalSeconds;
    t.handler = handler;
    t.due = B().Now() + intervalSeconds;  // a pending run is dropped
}

void EventTimerSwitch(int timer, TimerSwitch option) {
    Timer& t = TimerAt(timer);
    switch (option) {
        case TimerSwitch::On:
            if (!t.on && !g_timersStopped) {  // on while on changes nothing
                t.on = true;
                t.due = B().Now() + t.interval;
            }
            break;
        case TimerSwitch::Off:
            t.on = false;  // a pending run goes with it
            break;
        case TimerSwitch::Free: {
            bool running = t.running;
            t = Timer{};
            t.running = running;  // a handler that frees its own timer is still on the stack
            break;
        }
        default:
            ErrorRaise(5);
    }
}

bool EventTimerOn(int timer) { return TimerAt(timer).on; }

// ---------------------------------------------------------------- runtime

namespace runtime {

void RunDueTimers() {
    if (g_timersStopped || errors::HandlerEntered()) return;
    double now = B().Now();
    std::vector<bool> fired(g_timers.size(), false);  // each timer runs at most once a sweep
    for (;;) {
        int pick = 0;
        for (std::size_t i = 0; i < g_timers.size() && i < fired.size(); ++i) {
            const Timer& t = g_timers[i];
            if (fired[i] || !Runnable(t) || t.due > now) continue;
            if (pick == 0 || t.due < g_timers[pick - 1].due) pick = static_cast<int>(i) + 1;
        }
        if (pick == 0) return;
        fired[pick - 1] = true;
        Timer& t = g_timers[pick - 1];
        // The next run is set before the handler, so that a handler which switches
        // its own timer off and on again decides for itself.
        t.due += t.interval;
        if (t.due <= now) t.due = now + t.interval;
        TimerHandler handler = t.handler;
        RunningMark mark(pick);
        handler();
        if (g_timersStopped || errors::HandlerEntered()) return;
    }
}

double NextTimerDue() {
    if (g_timersStopped || errors::HandlerEntered()) return kInfinity;
    double next = kInfinity;
    for (const Timer& t : g_timers)
        if (Runnable(t)) next = std::min(next, t.due);
    return next;
}

void StopTimers() {
    for (Timer& t : g_timers) t.on = false;
    g_timersStopped = true;
}

void ResetTime() {
    g_timers.clear();
    g_timersStopped = false;
    g_limiter = Limiter{};
}

void SafePoint(bool present) {
    backend::Backend& b = B();
    if (b.QuitRequested()) throw ProgramExit{0};
    b.PollInput();
    RunDueTimers();
    if (present) screen::Present();
}

void WaitWithService(double until, bool present) {
    backend::Backend& b = B();
    for (;;) {
        SafePoint(present);
        double now = b.Now();
        if (now >= until) return;
        // A changed page goes to the display as soon as it may, not at the
        // next slice.
        const double page = present ? screen::NextPresentAt() : kInfinity;
        double next = std::min({until, now + kWaitSlice, NextTimerDue(), page > now ? page : kInfinity});
        if (next > now) b.WaitUntil(next);
    }
}

void WaitPass(double seconds) {
    backend::Backend& b = B();
    screen::Present(true);
    WaitWithService(b.Now() + seconds, false);
    b.OnFrame();
    b.PollInput();
    input::LookBegins();
}

}  // namespace runtime
