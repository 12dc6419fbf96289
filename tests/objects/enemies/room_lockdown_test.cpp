// A real dungeon room that shuts when the hero is in it and opens when its
// enemies are beaten: L1-2 with its three Ossifars, played by main-loop passes.
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/started_game_fixture.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

class RoomLockdownTest : public StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        Game.ZoneName = "L1-2";
        std::string zone = "L1-2";
        LoadZone(zone, 1);
        SpawnZoneSprites(0);
        Player.XPos = 512;
        Player.YPos = 560;
    }
};

TEST_F(RoomLockdownTest, TheRoomShutsWithItsEnemiesAndOpensWhenTheyAreBeaten) {
    ASSERT_EQ(1, CurrentZone.OpenCondition);
    ASSERT_EQ(3, LiveSprites("Ossif"));
    for (int pass = 0; pass < 5; ++pass) MainLoopPass();
    EXPECT_EQ(1, Game.Lockdown) << "shut with the hero inside";

    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Name == "Ossif") Sprites(i).Health = 0;
    for (int pass = 0; pass < 5; ++pass) MainLoopPass();
    EXPECT_EQ(0, LiveSprites("Ossif"));
    EXPECT_EQ(-1, Game.Lockdown) << "open once they are beaten";
}

}  // namespace
