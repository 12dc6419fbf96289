// Real rooms played by main-loop passes: L8-17, where the many-headed dragon
// waits with its four heads before the relic room L8-18, and L6-3 with its two
// fire snakes. Blows are dealt as the hero's weapons deal them.
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Loot.h"
#include "core/Main.h"
#include "core/Objects.h"
#include "core/started_game_fixture.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

class SnakeAndDragonRoomsTest : public StartedGameTest {
protected:

    static void Enter(std::string zone) {
        Game.ZoneName = zone;
        LoadZone(zone, 1);
        SpawnZoneSprites(0);
        // A hero strong enough to stand a few fireballs, out of the way.
        Player.MaxHealth = 40;
        Player.Health = 40;
        Player.XPos = 200;
        Player.YPos = 620;
    }
    static void Passes(int n) {
        for (int pass = 0; pass < n; ++pass) MainLoopPass();
    }
    // A blow as the sword deals it to every live sprite of a kind.
    static void Strike(const char* name, int damage) {
        for (int i = 1; i <= kSlots; ++i) {
            Sprite& s = Sprites(i);
            if (s.Active != 1 || !(s.Name == name) || s.Hurt != 0) continue;
            s.Health = static_cast<int16>(s.Health - damage);
            s.Hurt = 1;
        }
    }

};

TEST_F(SnakeAndDragonRoomsTest, TheDragonFallsWithItsLastHeadAndTheWayToTheRelicOpens) {
    Enter("L8-17");
    ASSERT_EQ(1, LiveSprites("ZuvoM"));
    ASSERT_EQ(4, LiveSprites("ZuvoH")) << "the count under the dragon's cell";
    Passes(5);
    EXPECT_EQ(1, Game.Lockdown) << "shut with the hero inside";

    Strike("ZuvoH", 10);
    Passes(1);
    EXPECT_EQ(4, LiveSprites("ZuvoH")) << "cut off, flying";
    EXPECT_EQ(1, LiveSprites("ZuvoM"));
    Passes(1);
    EXPECT_EQ(0, LiveSprites("ZuvoM")) << "the body died the frame after its last head";
    EXPECT_EQ(0, LiveSprites("ZuvoH")) << "and took the heads along";
    Passes(3);
    EXPECT_EQ(-1, Game.Lockdown) << "the room opens";
    EXPECT_EQ(0, SpawnMatrix(6, 2)) << "the dragon is gone from its room for good";
    EXPECT_EQ(0, SpawnMatrix(6, 3)) << "and so is its head count";
    EXPECT_EQ("L8-18", CurrentZone.ExitEast.Trimmed()) << "the relic room lies beyond";

    // The saved room spawns no dragon again.
    ClearAllObjects();
    Enter("L8-17");
    EXPECT_EQ(0, LiveSprites("ZuvoM") + LiveSprites("ZuvoH"));
}

TEST_F(SnakeAndDragonRoomsTest, TheFireSnakesLoseTheirSegmentsAndDie) {
    Enter("L6-3");
    ASSERT_EQ(2, LiveSprites("FSnak"));
    Passes(30);
    for (int hit = 0; hit < 6; ++hit) {
        Strike("FSnak", 2);
        Passes(20);  // the flash ends after sixteen
    }
    EXPECT_EQ(0, LiveSprites("FSnak")) << "gone the pass after their sixth segment";
    EXPECT_EQ(0, SnakeSlots(1) + SnakeSlots(2)) << "their trail rows are free";
}

}  // namespace
