// CONTINUE after a death, in a started game on the built world: play goes on
// in the continue zone with exactly the objects a fresh load of that zone
// spawns, whatever the death met on its way to the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Objects.h"
#include "core/StartInZone.h"
#include "core/Transitions.h"
#include "core/started_game_fixture.h"
#include "objects/player/Hurt.h"
#include "sprites/SpawnSprite.h"
#include "ui/Menus.h"
#include "world/Maps.h"

namespace {

constexpr int kEnterKey = 13;
constexpr int kMostPasses = 1200;  // a death, "GAME OVER" and the screen take about 260

// The names of every live object, sorted: what a zone's spawn list gives.
std::vector<std::string> LiveObjects() {
    std::vector<std::string> names;
    for (int i = 1; i <= Game.SlotCount; ++i) {
        if (Sprites(i).Active == 1) names.push_back("sprite " + Sprites(i).Name.Str());
        if (Projectiles(i).Active == 1) names.push_back("shot " + Projectiles(i).Name.Str());
        if (Specials(i).Active == 1) names.push_back("special " + Specials(i).Name.Str());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ContinueTest : public StartedGameTest {
protected:
    // Passes of play with Enter held from the death on, so that the
    // game-over screen takes CONTINUE as soon as it opens; the key `walk`
    // (0: none) is held for the first two seconds of "GAME OVER", as by a
    // player who walks on, and let go before the screen (where S is EXIT).
    // Ends once play goes on after the screen; false when it never did.
    static bool PlayOnToContinue(int walk = 0) {
        constexpr int kWalkPasses = 120;
        int fallenAt = -1;
        for (int pass = 0; pass < kMostPasses; ++pass) {
            if (Game.GameOver == 1 && fallenAt < 0) {
                fallenAt = pass;
                Hold(kEnterKey, true);
                if (walk != 0) Hold(walk, true);
            }
            if (walk != 0 && fallenAt >= 0 && pass == fallenAt + kWalkPasses) Hold(walk, false);
            MainLoopPass();
            if (fallenAt >= 0 && Game.GameOver == 0 && Menu.Open == MenuScreen::None) {
                Hold(kEnterKey, false);
                return Game.ShowMenu == 0;
            }
        }
        return false;
    }

    // Puts red Voskars on ground cells of the start screen's copy in the test
    // folder: the built screen may hold no foe, and a continue zone with
    // nothing in it would hide objects spawned twice.
    void PutFoesInTheStartScreen() {
        constexpr int kFirstGridLine = 8;  // the zone's lines before its grid
        constexpr int kRedVoskar = 2;
        const std::pair<int, int> cells[] = {{7, 3}, {8, 7}};  // row, column from 1
        std::vector<std::string> lines;
        std::stringstream in(folder_.Read("World/Start32.qlz"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (auto [row, column] : cells) {
            std::string& line = lines.at(kFirstGridLine + row - 1);
            std::stringstream cellsIn(line);
            std::vector<int> values;
            for (int v; cellsIn >> v;) values.push_back(v);
            ASSERT_EQ(0, values.at(column - 1)) << "not ground at " << row << "," << column;
            values[column - 1] = kRedVoskar;
            char cell[8];
            line.clear();
            for (int v : values) {
                std::snprintf(cell, sizeof cell, "%3d ", v);
                line += cell;
            }
            line += '\r';
        }
        std::string text;
        for (const std::string& line : lines) text += line + '\n';
        folder_.Write("World/Start32.qlz", text);
    }

    // What a fresh load of the zone holds: play begun in it anew.
    static std::vector<std::string> FreshLoadOf(const std::string& zone) {
        ClearAllObjects();
        BeginPlayInZone(zone, -1, -1);
        return LiveObjects();
    }
};

// The killing blow lands where the hero stands; he falls facing south, so an
// exit just south of him is under his probes from then on, and he can still
// be walked while "GAME OVER" shows.
TEST_F(ContinueTest, AfterADeathTheContinueZoneHoldsItsOwnObjectsOnly) {
    struct Case {
        const char* what;
        const char* zone;
        float x, y;
        int thrown;              // the direction of the throw-back
        int walk;                // the key held after the fall; 0 none
        bool shut;               // the room shuts before the blow
        const char* continueIn;  // the continue zone
    };
    const Case cases[] = {
        {"inside a zone", "Start32", 467, 500, kEast, 0, false, "Start32"},
        {"thrown across an edge into the next screen", "Wood31", 467, 735, kSouth, 0, false, "Start32"},
        {"walked down the stairs out of a dungeon", "L1", 508, 600, kNorth, 'S', false, "L1"},
        {"walked into the cave of the start screen", "Start32", -1, -1, kSouth, 'W', false, "Start32"},
        {"in a dungeon room shut until its foes are beaten", "L1-2", 512, 484, kEast, 0, true, "L1"},
    };
    PutFoesInTheStartScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        BeginPlayInZone(c.zone, c.x, c.y);
        if (c.shut) {
            for (int pass = 0; pass < 5; ++pass) MainLoopPass();
            ASSERT_EQ(1, Game.Lockdown);
        }
        Player.Invincible = 0;
        Player.Health = 0.5f;
        Player.IsHurt = 1;
        Player.ThrowbackDirection = static_cast<int16>(c.thrown);
        ASSERT_TRUE(PlayOnToContinue(c.walk));

        EXPECT_EQ(c.continueIn, Game.ZoneName.Trimmed());
        EXPECT_EQ(std::string("World\\") + c.continueIn + ".qlz", ActiveFile);
        EXPECT_EQ(0, Game.Lockdown);
        const std::vector<std::string> continued = LiveObjects();
        EXPECT_FALSE(continued.empty());
        EXPECT_EQ(FreshLoadOf(c.continueIn), continued);
    }
}

// The game-over screen falls due between two steps of a zone change (a
// dark room lit by the hero's bolt, say): it waits for the change to end,
// which would otherwise finish over the continue zone and spawn its own
// objects there too.
TEST_F(ContinueTest, AGameOverDueDuringAZoneChangeOpensAfterIt) {
    struct Case {
        const char* what;
        int kind;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"a scroll", kScrollSouth, "Wood31", "Start32"},
        {"the stairs' curtains", kStairs, "Start32", "Cave32"},
        {"a fade out and in", kFadeReload, "Cave32", "Start32"},
        {"a fade in", kFadeIn, "Start32", "Start32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        BeginPlayInZone(c.from, -1, -1);
        Player.Health = 0;
        KillPlayer();
        ASSERT_EQ(1, Game.GameOver);
        // Due a few steps into the change.
        EventTimerSet(GameOverTimer, 0.02, ShowGameOver);
        EventTimerSwitch(GameOverTimer, TimerSwitch::On);
        Hold(kEnterKey, true);  // CONTINUE at once, should the screen open inside the change

        std::string path = std::string(c.to) + ".qlz";
        if (c.kind == kScrollSouth) LoadZone(path, 0);
        Game.ZoneName = c.to;
        ChangeZone(path, c.kind);
        SpawnZoneSprites(0);
        EXPECT_EQ(1, Game.GameOver) << "the screen did not open inside the change";

        ASSERT_TRUE(PlayOnToContinue());
        EXPECT_EQ("Start32", Game.ZoneName.Trimmed());
        EXPECT_EQ("World\\Start32.qlz", ActiveFile);
        const std::vector<std::string> continued = LiveObjects();
        EXPECT_EQ(FreshLoadOf("Start32"), continued);
        EventTimerSet(GameOverTimer, 3.0, ShowGameOver);
    }
}

}  // namespace
