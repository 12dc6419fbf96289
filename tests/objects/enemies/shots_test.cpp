// The shared leave-the-field test of enemy shots, on its bounds.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "objects/enemies/Shots.h"

namespace {

TEST(ShotLeftField, TwentyPixelsPastTheFieldThePageOrTheStatusBar) {
    ResetGlobals();
    Game.ScreenWidth = 1024;
    Game.ScreenHeight = 768;
    Game.FieldLeft = 100;
    Game.FieldRight = 900;
    Game.FieldTop = 250;
    Game.FieldBottom = 700;
    const struct {
        float x, y;
        bool left;
    } cases[] = {
        {500, 400, false}, {80, 400, false},  {79.9f, 400, true}, {920, 400, false}, {920.1f, 400, true},
        {500, 230, false}, {500, 229, true},  {500, 720, false},  {500, 721, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.left, ShotLeftField(c.x, c.y)) << c.x << ", " << c.y;
    // the page and the status bar bound a field that reaches them
    Game.FieldLeft = 0;
    Game.FieldRight = 1024;
    Game.FieldTop = 200;
    Game.FieldBottom = 768;
    for (const auto& c : {std::pair{-0.5f, 400.0f}, {1024.5f, 400.0f}, {500.0f, 199.5f}, {500.0f, 768.5f}})
        EXPECT_TRUE(ShotLeftField(c.first, c.second)) << c.first << ", " << c.second;
    EXPECT_FALSE(ShotLeftField(0, 200));
    ResetGlobals();
}

}  // namespace
