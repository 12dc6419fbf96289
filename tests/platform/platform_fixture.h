// A fixture that runs each test on a fresh headless back end: virtual clock at
// 0, no images, files, timers or input left from an earlier test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "platform.h"

// The code a platform operation raises, or 0 when it raises none.
inline std::uint32_t RaisedCode(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const PlatformError& e) {
        return e.code;
    }
    return 0;
}

class PlatformTest : public ::testing::Test {
protected:
    // Tests that need another clock, budget or seed override this.
    virtual headless::Config Config() const { return headless::Config{}; }

    // A wait that never ends (a screen waiting for a key no script presses)
    // would hold the run until its time limit and name no test: past this many
    // passes the run ends and the test fails by name. The longest test runs a
    // few thousand; clock jumps (an hour of a looping tune) pass none. Tests
    // with a frame budget of their own end there instead.
    static constexpr int kPassesAtMost = 36000;
    virtual int PassesAtMost() const { return kPassesAtMost; }

    void SetUp() override {
        headless::Config config = Config();
        guarded_ = config.frameBudget < 0;
        if (guarded_) config.frameBudget = PassesAtMost();
        headless::Start(config);
    }
    void TearDown() override {
        if (guarded_ && headless::Frame() >= PassesAtMost())
            ADD_FAILURE() << "still running after " << PassesAtMost()
                          << " passes: a wait that never ends (a screen waiting for a key?)";
        headless::Stop();
    }

    // Time passing inside a pass of the game: the clock moves, but no safe
    // point runs (no timer handler, no input poll).
    static void BusyFor(double seconds) { backend::Get().WaitUntil(headless::Now() + seconds); }

    // An image's pixels, row after row.
    static std::vector<Colour> PixelsOf(Handle image) {
        const std::size_t n = static_cast<std::size_t>(ImageWidth(image)) * ImageHeight(image);
        return {ImagePixels(image), ImagePixels(image) + n};
    }

private:
    bool guarded_ = false;
};
