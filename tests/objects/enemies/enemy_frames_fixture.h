// Shared set-up of the enemy tests that run a kind's frames: every picture
// one solid colour, the engine's timers made, and counts of live objects.
#pragma once

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Names.h"
#include "core/Collide.h"
#include "core/Update.h"
#include "objects/enemies/EnemyStep.h"
#include "sprites/sprites_fixture.h"

namespace {

// The picture colours, one per table, so a test can tell what was drawn.
const Colour kBubbleKey = ColorRgb(248, 56, 0);
const Colour kGelPicture = ColorRgb(10, 200, 10);
const Colour kMubPicture = ColorRgb(124, 124, 124);
const Colour kSkivPicture = ColorRgb(104, 136, 255);
const Colour kBatPicture = ColorRgb(30, 30, 30);
const Colour kSpinnerPicture = ColorRgb(255, 160, 68);

class EnemyFramesTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        CreateTimers();
        BubbleImage = Solid(kBubbleKey);
        for (int f = 1; f <= 2; ++f) {
            GelImages(f) = Solid(kGelPicture);
            MubImages(f) = Solid(kMubPicture);
            VrilloImages(f) = Solid(kSpinnerPicture);
            for (int k = 1; k <= 2; ++k) SkivImages(k, f) = Solid(kSkivPicture);
        }
        for (int f = 1; f <= 4; ++f) SkraeImages(f) = Solid(kBatPicture);
        Player.XPos = 100;
        Player.YPos = 700;
    }

    static Handle Solid(Colour c) {
        const Handle im = ImageNew(2, 2);
        ImageSetDest(im);
        DrawLine(0, 0, 1, 1, c, LineMode::BoxFill);
        return im;
    }

    // A frame as the main loop runs it: the collision image is painted anew.
    template <typename Update>
    static void Frames(Update update, int slot, int n) {
        for (int i = 0; i < n; ++i) {
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            update(slot);
        }
    }

    static int Live(const char* name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) ++n;
        return n;
    }
    static int LiveSpecials(const char* name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == name) ++n;
        return n;
    }
    static Colour Collision(float x, float y) { return Pixel(CollisionImage, static_cast<int>(x), static_cast<int>(y)); }
    static Colour Layer(float x, float y) { return Pixel(SpriteLayer, static_cast<int>(x), static_cast<int>(y)); }
};

}  // namespace
