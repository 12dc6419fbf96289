// A headless run with the game's records at their start values, the eleven
// layer images made and a zone of a chosen type set up by hand, for tests of
// the per-pass update and the frame composition.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/Global.h"
#include "core/Main.h"
#include "image_blend.h"
#include "platform/platform_fixture.h"

namespace {

// A wall, as a solid tile or the field's border paints it on the collision image.
const Colour kWall = ColorRgb(20, 0, 20);

class LayersTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        for (Handle* layer : {&ScreenImage, &SpriteLayer, &TopLayer, &ComposeImage, &MapLayer, &CollisionImage,
                              &HudLayer, &WaterLayer, &NextMapImage, &DebugImage})
            *layer = ImageNew(Game.ScreenWidth, Game.ScreenHeight);
        PanelImage = ImageNew(Game.ScreenWidth, 500);
        ScreenSet(ScreenImage);
        Game.TileBase = 80;
        Overworld();
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    // The play field and grid of each zone type, as loading a zone sets them.
    static void Overworld(int type = 1) {
        CurrentZone = Zone{};
        CurrentZone.ZoneType = static_cast<int16>(type);
        CurrentZone.SpriteLimitX = 23;
        CurrentZone.SpriteLimitY = 13;
        Game.FieldLeft = 0;
        Game.FieldTop = 200;
        Game.FieldRight = 1023;
        Game.FieldBottom = 767;
        Game.TileWidth = Game.TileHeight = 46;
        NoExits();
        SpawnMatrix.Fill(0);
    }
    static void DungeonRoom() {
        CurrentZone = Zone{};
        CurrentZone.ZoneType = 2;
        CurrentZone.SpriteLimitX = 12;
        CurrentZone.SpriteLimitY = 7;
        Game.FieldLeft = 123;
        Game.FieldTop = 306;
        Game.FieldRight = 892;
        Game.FieldBottom = 667;
        Game.TileWidth = static_cast<float>(892 - 123) / 12;
        Game.TileHeight = static_cast<float>(667 - 306) / 7;
        NoExits();
        SpawnMatrix.Fill(0);
    }
    static void NoExits() {
        for (FixedText<8>* exit : {&CurrentZone.ExitNorth, &CurrentZone.ExitEast, &CurrentZone.ExitSouth,
                                   &CurrentZone.ExitWest, &CurrentZone.SecretZone})
            *exit = "NULL";
    }

    static Colour Pixel(Handle image, int x, int y) {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < ImageWidth(image) && y < ImageHeight(image)) << x << "," << y;
        return ImagePixels(image)[static_cast<std::size_t>(y) * ImageWidth(image) + x];
    }
    static Colour Collision(int x, int y) { return Pixel(CollisionImage, x, y); }
    // The game's own fill: tests repaint whole layers every frame, and a plain
    // loop is slow unoptimised under the sanitizers.
    static void Fill(Handle image, Colour c) {
        images::FillSolid(ImagePixels(image), static_cast<std::size_t>(ImageWidth(image)) * ImageHeight(image), c);
    }
};

}  // namespace
