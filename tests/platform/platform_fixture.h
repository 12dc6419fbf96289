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

    void SetUp() override { headless::Start(Config()); }
    void TearDown() override { headless::Stop(); }

    // Time passing inside a pass of the game: the clock moves, but no safe
    // point runs (no timer handler, no input poll).
    static void BusyFor(double seconds) { backend::Get().WaitUntil(headless::Now() + seconds); }

    // An image's pixels, row after row.
    static std::vector<Colour> PixelsOf(Handle image) {
        const std::size_t n = static_cast<std::size_t>(ImageWidth(image)) * ImageHeight(image);
        return {ImagePixels(image), ImagePixels(image) + n};
    }
};
