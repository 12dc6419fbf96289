// Shared set-up of the enemy tests: the sprite fixture with every image table
// of the walking kinds filled with small pictures, so that drawing and the
// hurt flash have something to put.
#pragma once

#include "core/Global.h"
#include "sprites/sprites_fixture.h"

namespace {

class EnemiesTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 4; ++f) VoskarImages(d, f) = Picture();
        for (int i = 1; i <= 2; ++i) {
            RundoImages(i) = Picture();
            OssifarImages(i) = Picture();
            RopeImages(1, i) = Picture();
            RopeImages(2, i) = Picture();
        }
        KeyImages(1) = Picture();
        for (int i = 1; i <= 4; ++i) WispoImages(i) = Picture();
        for (int i = 1; i <= 3; ++i) GulporumImages(i) = Picture();
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Picture();  // a kill leaves a puff
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 5; ++f)
                for (int r = 1; r <= 3; ++r) PlayerImages(d, f, r) = Picture();
    }

    // A 4 x 4 picture holding every flash colour the walkers use.
    static Handle Picture() {
        const Handle im = ImageNew(4, 4);
        ImageSetDest(im);
        DrawLine(0, 0, 3, 3, ColorRgb(90, 90, 90), LineMode::BoxFill);
        DrawLine(0, 0, 0, 3, ColorRgb(255, 255, 255), LineMode::BoxFill);
        DrawLine(1, 0, 1, 3, ColorRgb(248, 56, 0), LineMode::BoxFill);
        DrawLine(2, 0, 2, 3, ColorRgb(255, 160, 68), LineMode::BoxFill);
        return im;
    }

    static void ClearCollision() { Fill(CollisionImage, ColorRgb(0, 0, 0)); }
};

}  // namespace
