// The ladder in the built room of a pool two cells by two (columns 3 and 4,
// rows 3 and 4) and a channel one cell wide (column 9), played by main-loop
// passes with the keys a player holds; the room's enemies are taken away.
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/Main.h"
#include "core/Objects.h"
#include "core/StartInZone.h"
#include "core/Terrain.h"
#include "core/started_game_fixture.h"

namespace {

constexpr int kKeyW = 87, kKeyA = 65, kKeyS = 83, kKeyD = 68;

class LadderRoomTest : public StartedGameTest {
protected:
    static void EnterWithTheLadder(float x, float y) {
        ClearAllObjects();
        Player.HaveLadder = 1;
        Player.LadderPlaced = 0;
        BeginPlayInZone("L4-7", x, y);
        RemoveAllSprites();
    }
    static void Press(int key, int passes) {
        Hold(key, true);
        for (int i = 0; i < passes; ++i) MainLoopPass();
        Hold(key, false);
    }
};

// A hero walking east into the pool a little off the grid (his east edge
// already 8 pixels over the water) has the ladder laid where he stands: half
// a tile beyond him, it would leave a strip of water between it and the floor
// behind him.
TEST_F(LadderRoomTest, TheHeroWhoWalkedIntoThePoolOffTheGridWalksBackOut) {
    for (const float y : {476.0f, 435.0f, 486.0f}) {
        SCOPED_TRACE("entering at y " + std::to_string(y));
        EnterWithTheLadder(236, y);
        const TerrainBox pool = TerrainCellBox(3, 3);
        ASSERT_GT(Player.XPos + Player.SpriteSize, pool.x1) << "he starts with his edge over the water";
        Press(kKeyD, 16);
        ASSERT_EQ(1, Player.LadderPlaced);
        ASSERT_GT(Player.XPos, 236) << "onto the ladder";
        Press(kKeyA, 60);
        EXPECT_LT(Player.XPos + Player.SpriteSize, pool.x1) << "out of the pool, west of it";
        EXPECT_EQ(y, Player.YPos);
        EXPECT_EQ(0, Player.LadderPlaced) << "the ladder taken up behind him";
    }
}

// Anywhere along the channel, at every pixel of a cell's height, the hero
// walks east over it on the ladder and on to the room's east side.
TEST_F(LadderRoomTest, TheChannelIsCrossedEastwardFromAnyPoint) {
    EnterWithTheLadder(0, 0);
    const TerrainBox channel = TerrainCellBox(9, 1);
    const TerrainBox row6 = TerrainCellBox(9, 6);
    const float startX = static_cast<float>(channel.x1) - Player.SpriteSize - 30;
    for (int y = row6.y1; y < row6.y2; ++y) {
        SCOPED_TRACE("at y " + std::to_string(y));
        EnterWithTheLadder(startX, static_cast<float>(y));
        Press(kKeyD, 40);
        EXPECT_GT(Player.XPos - Player.SpriteSize, channel.x2) << "stopped at " << Player.XPos;
    }
}

}  // namespace
