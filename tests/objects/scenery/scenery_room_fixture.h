// A real dungeon room of the built world, played by main-loop passes: the
// room's objects as the zone spawns them, its enemies taken away (or one
// enemy that never moves kept back, so that the room is not cleared), and the
// hero put on a cell by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "core/started_game_fixture.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

constexpr int kDoorSound = 15;
constexpr int kSwitchSound = 26;

class SceneryRoomTest : public StartedGameTest {
protected:

    // The room as entering it leaves it, without its enemies; the result is
    // its first special of the code given, or nullptr.
    static Special* Enter(const std::string& name, const char* code) {
        Game.ZoneName = name;
        std::string zone = name;
        LoadZone(zone, 1);
        SpawnZoneSprites(0);
        RemoveAllSprites();
        return Find(code);
    }

    // A hostile sprite no dispatcher runs: the room is not cleared while it stays.
    static int KeepUncleared() {
        for (int i = 1; i <= kSlots; ++i) {
            if (Sprites(i).Active == 1) continue;
            Sprites(i) = Sprite{};
            Sprites(i).Active = 1;
            Sprites(i).Hostile = 1;
            Sprites(i).Health = 1;
            Sprites(i).Name = "Halph";
            return i;
        }
        return 0;
    }

    static float CentreX(int col) { return Game.FieldLeft + Game.TileWidth * (col - 1) + Game.TileWidth / 2 - 1; }
    static float CentreY(int row) { return Game.FieldTop + Game.TileHeight * (row - 1) + Game.TileHeight / 2 - 1; }
    static void HeroAt(int col, int row) {
        Player.XPos = CentreX(col);
        Player.YPos = CentreY(row);
    }

    // The hero pressed against one side of a special's cell (kNorth: above it),
    // his body reaching a little over the point where a push is felt.
    static void HeroAgainst(const Special& s, int side) {
        const float reachX = Game.TileWidth / 2 - 1 + 5 + (Player.SpriteSize - 2) - 3;
        const float reachY = Game.TileHeight / 2 - 1 + 5 + (Player.SpriteSize - 2) - 3;
        Player.XPos = s.XPos + (side == kEast ? reachX : side == kWest ? -reachX : 0);
        Player.YPos = s.YPos + (side == kSouth ? reachY : side == kNorth ? -reachY : 0);
        Player.Direction = static_cast<int16>(side == kNorth ? kSouth : side == kSouth ? kNorth : side == kEast ? kWest : kEast);
    }

    // The first special of this code, or nullptr.
    static Special* Find(const char* code) {
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == code) return &Specials(i);
        return nullptr;
    }

    static void Passes(int n) {
        for (int i = 0; i < n; ++i) MainLoopPass();
    }

    // Passes in which an effect started, each stopped after its pass so that
    // the next start shows.
    static int Starts(int effect, int passes) {
        int n = 0;
        for (int i = 0; i < passes; ++i) {
            SoundStop(SoundHandles(effect));
            MainLoopPass();
            n += SoundPlaying(SoundHandles(effect)) ? 1 : 0;
        }
        return n;
    }

};

}  // namespace
