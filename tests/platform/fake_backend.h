// A back end for tests of what lies above the sound driver: no window, no
// input, the test's own driver, and a clock that only the waits move on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "backend.h"

// No window and no input: what a test's back end has of them.
class NoWindowBackend : public backend::Backend {
public:
    backend::WallTime Wall() override { return {}; }
    void PresentPage(const std::uint32_t*, int, int, const ChangedArea&) override {}
    void SetTitle(std::string_view) override {}
    void SetIcon() override {}
    void SetFullScreen(bool) override {}
    void PollInput() override {}
    bool QuitRequested() override { return false; }
};

template <class Device>
class BackendWith final : public NoWindowBackend {
public:
    double Now() override { return now; }
    void WaitUntil(double t) override { now = std::max(now, t); }
    backend::SoundDriver& Sound() override { return device; }

    double now = 0;
    Device device;
};

// Puts a back end in place of the installed one for one scope.
struct UseBackend {
    explicit UseBackend(backend::Backend& b) : previous(backend::Get()) { backend::Install(&b); }
    ~UseBackend() { backend::Install(&previous); }
    UseBackend(const UseBackend&) = delete;
    UseBackend& operator=(const UseBackend&) = delete;
    backend::Backend& previous;
};
