// A real dungeon room that shuts when the hero is in it and opens when its
// enemies are beaten: L1-2 with its three Ossifars, played by main-loop passes.
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "platform/platform_fixture.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"

namespace {

class RoomLockdownTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
        StartUp();
        Game.ShowTitle = 0;
        Game.ShowMenu = 0;
        Game.ZoneName = "L1-2";
        std::string zone = "L1-2";
        LoadZone(zone, 1);
        SpawnZoneSprites(0);
        Player.XPos = 512;
        Player.YPos = 560;
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
    static int Ossifars() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Sprites(i).Active == 1 && Sprites(i).Name == "Ossif";
        return n;
    }
    GameFolder folder_;
};

TEST_F(RoomLockdownTest, TheRoomShutsWithItsEnemiesAndOpensWhenTheyAreBeaten) {
    ASSERT_EQ(1, CurrentZone.OpenCondition);
    ASSERT_EQ(3, Ossifars());
    for (int pass = 0; pass < 5; ++pass) MainLoopPass();
    EXPECT_EQ(1, Game.Lockdown) << "shut with the hero inside";

    for (int i = 1; i <= kSlots; ++i)
        if (Sprites(i).Active == 1 && Sprites(i).Name == "Ossif") Sprites(i).Health = 0;
    for (int pass = 0; pass < 5; ++pass) MainLoopPass();
    EXPECT_EQ(0, Ossifars());
    EXPECT_EQ(-1, Game.Lockdown) << "open once they are beaten";
}

}  // namespace
