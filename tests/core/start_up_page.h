// A fixture for the start-up's steps that say something on its page: the
// records with their start values and a page of their own to print on.
#pragma once

#include "core/Global.h"
#include "core/Log.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"

class StartUpPageTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        StartAfresh();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
    // As a new start finds them: the start values, an empty page, no line held.
    static void StartAfresh() {
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
        ImageSetDest(ScreenImage);
        ForgetHeldStartUpLines();  // a start-up an earlier test began holds none of these lines
    }
};
