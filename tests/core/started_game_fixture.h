// A started game on the headless back end: start-up run in a game folder of
// its own (the built world's zones copied), past the title screen and the menu,
// no main-loop pass yet. Tests that play real rooms build on it.
#pragma once

#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "headless.h"
#include "platform/platform_fixture.h"

namespace {

// The sword key, as a player presses it.
constexpr int kKeySword = 69;

class StartedGameTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
        StartUp();
        Game.ShowTitle = 0;
        Game.ShowMenu = 0;
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // Live sprites of the code given.
    static int LiveSprites(const char* code) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Sprites(i).Active == 1 && Sprites(i).Name == code;
        return n;
    }

    // The first live sprite of the code given, or null.
    static Sprite* FirstLive(const char* code) {
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == code) return &Sprites(i);
        return nullptr;
    }

    // Holds or lets go of a key from this frame on.
    static void Hold(int key, bool down) { headless::ScriptKey(headless::Frame(), key, down); }

    GameFolder folder_;
};

}  // namespace
