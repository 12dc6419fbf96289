#include <gtest/gtest.h>

#include "core/Objects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

class LadderItemTest : public ItemsTest {
protected:
    // The hero walks into the water tile of cell (5, 4) of a dungeon room and lays the ladder there.
    static int LayLadder() {
        DungeonRoom();
        Player.HaveLadder = 1;
        Player.LadderPlaced = 1;
        SpawnSprite("Ladde", CellX(5), CellY(4), 0, 0, 0, 0);
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "Ladde") return i;
        return 0;
    }
};

TEST_F(LadderItemTest, TheLadderBridgesOneWaterTile) {
    const int slot = LayLadder();
    ASSERT_NE(0, slot);
    const Special& ladder = Specials(slot);
    EXPECT_EQ(31, ladder.HalfWidth);
    EXPECT_EQ(25, ladder.HalfHeight);
    Fill(CollisionImage, ColorRgb(130, 0, 20));  // water everywhere
    Player.XPos = ladder.XPos;
    Player.YPos = ladder.YPos;
    UpdateLadder(slot);
    const float x = ladder.XPos, y = ladder.YPos;
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(x - 31 - 4, y - 25 - 1));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(x + 31 + 3, y + 25 + 1));
    EXPECT_EQ(ColorRgb(130, 0, 20), CollisionAt(x - 31 - 5, y));
    EXPECT_EQ(ColorRgb(130, 0, 20), CollisionAt(x + 31 + 4, y));
    EXPECT_EQ(items::PictureColour(), Pixel(SpriteLayer, static_cast<int>(x), static_cast<int>(y)));
}

TEST_F(LadderItemTest, ItIsTakenUpOneStepBeyondItsKeepZone) {
    struct Case {
        float dx, dy;
        bool kept;
    };
    const Case cases[] = {
        {31 + 30, 0, true}, {31 + 30.5f, 0, false}, {-(31 + 30), 0, true}, {-(31 + 31), 0, false},
        {0, 25 + 20, true}, {0, 25 + 21, false},    {0, -(25 + 20), true}, {0, -(25 + 20.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        for (int i = 1; i <= kSlots; ++i) Specials(i) = Special{};
        const int slot = LayLadder();
        Player.XPos = Specials(slot).XPos + c.dx;
        Player.YPos = Specials(slot).YPos + c.dy;
        UpdateLadder(slot);
        EXPECT_EQ(c.kept ? 1 : 0, Specials(slot).Active);
        EXPECT_EQ(c.kept ? 1 : 0, Player.LadderPlaced);
    }
}

TEST_F(LadderItemTest, LeavingTheZoneWithTheLadderLaidLetsItBeLaidAgain) {
    const int slot = LayLadder();
    ReleaseItemLocks();
    EXPECT_EQ(1, Player.LadderPlaced);  // it still lies here
    ClearAllObjects();
    ASSERT_EQ(0, Specials(slot).Active);
    ReleaseItemLocks();
    EXPECT_EQ(0, Player.LadderPlaced);
}

TEST_F(LadderItemTest, TheRaftDockPaintsTheHerosSize) {
    Special& dock = PutSpecial(12, "RTrig", 5, 5);
    UpdateRaftTrigger(12);
    EXPECT_EQ(ColorRgb(100, 0, 12), CollisionAt(dock.XPos - 23, dock.YPos + 23));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(dock.XPos - 24, dock.YPos));
    EXPECT_EQ(ColorRgb(0, 0, 0), CollisionAt(dock.XPos, dock.YPos + 24));
}

}  // namespace
