// Shared set-up of the world tests: a fresh headless platform, the records at
// their start values, the play field of a zone type, solid test images, and the
// real tile sets loaded from the built game folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"
#include "world/Tiles.h"

class WorldTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        Game.DebugLevel = 0;
        Game.EditorMode = 0;
        ScreenImage = ImageNew(1024, 768);
        ScreenSet(ScreenImage);
    }

    // The play field of an overworld screen (or zone types 3 to 5): 23 x 13 cells of 46 pixels.
    static void OverworldView() {
        Game.FieldLeft = 0;
        Game.FieldTop = 200;
        Game.FieldRight = 1023;
        Game.FieldBottom = 767;
        Game.TileWidth = 46;
        Game.TileHeight = 46;
    }
    // The play field of a dungeon room: 12 x 7 cells of 769/12 by 361/7 pixels.
    static void DungeonView() {
        Game.FieldLeft = 123;
        Game.FieldTop = 306;
        Game.FieldRight = 892;
        Game.FieldBottom = 667;
        Game.TileWidth = static_cast<float>(892 - 123) / 12.0f;
        Game.TileHeight = static_cast<float>(667 - 306) / 7.0f;
    }

    static void SetZone(Zone& zone, int type, int subType) {
        zone = Zone{};
        zone.ZoneType = static_cast<int16>(type);
        zone.SubType = static_cast<int16>(subType);
        const bool wide = type == 1 || type > 2;
        zone.SpriteLimitX = wide ? 23 : 12;
        zone.SpriteLimitY = wide ? 13 : 7;
        zone.ExitNorth = "NULL";
        zone.ExitEast = "NULL";
        zone.ExitSouth = "NULL";
        zone.ExitWest = "NULL";
        zone.SecretZone = "NULL";
        zone.Name = "NULL";
    }

    static Handle Solid(Colour c, int w = 8, int h = 8) {
        Handle im = ImageNew(w, h);
        std::fill(ImagePixels(im), ImagePixels(im) + w * h, c);
        return im;
    }
    static std::vector<Colour> Pixels(Handle im) {
        return {ImagePixels(im), ImagePixels(im) + ImageWidth(im) * ImageHeight(im)};
    }
    static Colour At(Handle im, int x, int y) { return ImagePixels(im)[y * ImageWidth(im) + x]; }

    // Loads the images the world draws from, as the engine start-up does, out
    // of the built game folder (read only; the working directory comes back).
    static void LoadWorldImages() {
        namespace fs = std::filesystem;
        const fs::path old = fs::current_path();
        fs::current_path(QUENHOLT_GAME_DIR);
        KeyImages(1) = ImageLoad("Images\\Key.png");
        for (int i = 1; i <= 3; ++i) WaterfallImages(i) = ImageLoad("Images\\Waterfall" + std::to_string(i) + ".png");
        for (int i = 1; i <= 4; ++i) WaterImages(i) = ImageLoad("Images\\Water" + std::to_string(i) + ".png");
        LoadTileSets();
        LoadDoorSprites();
        fs::current_path(old);
    }
};
