#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "core/Actions.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "world/Tiles.h"

namespace {

class BombItemTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Player.Bombs = 1;
        Player.SecondarySelected = 2;
    }
    static void Place() { HandleAction("Secondary"); }
    static std::set<std::pair<int, int>> Clouds() {
        std::set<std::pair<int, int>> at;
        for (int i = 1; i <= kSlots; ++i)
            if (Specials(i).Active == 1 && Specials(i).Name == "Cloud")
                at.insert({static_cast<int>(Specials(i).XPos), static_cast<int>(Specials(i).YPos)});
        return at;
    }
    // The tile sets and doors that redrawing a room needs, from the built game.
    static void LoadWorldImages() {
        namespace fs = std::filesystem;
        const fs::path old = fs::current_path();
        fs::current_path(QUENHOLT_GAME_DIR);
        LoadTileSets();
        LoadDoorSprites();
        fs::current_path(old);
    }
    // A dungeon room named Name written to its zone file; the current zone is kept.
    static void WriteRoom(const char* name) {
        const Zone kept = CurrentZone;
        const std::string keptFile = ActiveFile;
        CurrentZone.Name = "Level-1";
        ActiveFile = std::string("World\\") + name + ".qlz";
        SaveZone();
        CurrentZone = kept;
        ActiveFile = keptFile;
    }
    static Zone RoomOnFile(const char* name) {
        const Zone kept = CurrentZone;
        const ZoneGrid keptGrid = SpawnMatrix;
        const std::string keptFile = ActiveFile;
        std::string file = name;
        LoadZone(file, 1);
        const Zone onFile = CurrentZone;
        CurrentZone = kept;
        SpawnMatrix = keptGrid;
        ActiveFile = keptFile;
        return onFile;
    }
};

TEST_F(BombItemTest, TheFuseBurnsFiftyFramesThenSevenCloudsGoUp) {
    Place();
    EXPECT_EQ(1, Weapons(3).Active);
    EXPECT_EQ(1, Player.PrimaryAttacking);
    UpdateBomb();  // the placing frame: set down ahead
    EXPECT_FLOAT_EQ(480 + 40, Weapons(3).YPos);
    EXPECT_EQ(0, Player.Bombs);
    EXPECT_EQ(1, Game.RedrawHUD);
    EXPECT_TRUE(Played(items::kBomb));
    int updates = 1;
    while (Weapons(3).Active == 1 && updates < 100) {
        UpdateBomb();
        ++updates;
        if (updates == 5) {
            EXPECT_EQ(1, Player.PrimaryAttacking);
        }
        if (updates == 6) {
            EXPECT_EQ(0, Player.PrimaryAttacking);  // the fifth fuse frame
        }
        if (updates == 2) {
            EXPECT_EQ(ColorRgb(40, 0, 200), CollisionAt(500 + 23, 520 - 23));
        }
    }
    EXPECT_EQ(52, updates);
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_TRUE(Played(items::kExpl));
    const int s = Player.SpriteSize;
    const std::set<std::pair<int, int>> expected = {{500, 520},         {500 - 2 * s, 520}, {500 + 2 * s, 520},
                                                    {500 - s, 520 - 2 * s}, {500 + s, 520 - 2 * s},
                                                    {500 - s, 520 + 2 * s}, {500 + s, 520 + 2 * s}};
    EXPECT_EQ(expected, Clouds());
}

TEST_F(BombItemTest, ABombInTheGapOfABombableWallOpensItOnBothSides) {
    LoadWorldImages();
    DungeonRoom();
    CurrentZone.SubType = 1;
    CurrentZone.DoorNorth = 4;
    CurrentZone.ExitNorth = "Above";
    WriteRoom("Above");
    Player.XPos = 508;
    Player.YPos = 330;
    Player.Direction = 1;
    Place();
    for (int i = 0; i < 52; ++i) UpdateBomb();
    EXPECT_EQ(5, CurrentZone.DoorNorth);
    EXPECT_TRUE(Played(items::kSecret));
    EXPECT_EQ(5, RoomOnFile("Test").DoorNorth);
    EXPECT_EQ(5, RoomOnFile("Above").DoorSouth);
}

TEST_F(BombItemTest, TheGapExcludesItsEnds) {
    struct Case {
        float x, y;
        int direction;
        bool opens;
    };
    const Case cases[] = {
        {473, 330, 1, false}, {474, 330, 1, true}, {542, 330, 1, true}, {543, 330, 1, false},
        {508, 360, 1, false},  // 320: still inside the field
    };
    LoadWorldImages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        DungeonRoom();
        CurrentZone.SubType = 1;
        CurrentZone.DoorNorth = 4;
        CurrentZone.ExitNorth = "NULL";
        Weapons(3) = Sprite{};
        Weapons(3).Active = 1;
        Weapons(3).XPos = c.x;
        Weapons(3).YPos = c.y - 40;
        Weapons(3).Stage = 2;
        UpdateBomb();
        EXPECT_EQ(c.opens ? 5 : 4, CurrentZone.DoorNorth);
    }
}

TEST_F(BombItemTest, LeavingTheZoneInTheFirstFuseFramesLeavesNoLockBehind) {
    Place();
    UpdateBomb();
    UpdateBomb();
    ClearAllObjects();  // the hero walks out of the zone
    Player.SecondaryAttacking = 0;  // as the zone set-up leaves it
    ReleaseItemLocks();
    EXPECT_EQ(0, Player.PrimaryAttacking);
    Player.Bombs = 1;
    Place();  // and he may set the next bomb at once
    EXPECT_EQ(1, Weapons(3).Active);
}

TEST_F(BombItemTest, AZoneChangeLeavesTheAttackPoseOfAThrustUnderWay) {
    Place();
    UpdateBomb();
    Weapons(3).Active = 0;  // the bomb-eating boss swallows it ...
    Player.PrimaryAttacking = 0;
    Player.PrimaryAttacking = 1;  // ... and the hero thrusts his sword
    Weapons(1).Active = 1;
    ClearAllObjects();
    ReleaseItemLocks();
    EXPECT_EQ(1, Player.PrimaryAttacking);
}

}  // namespace
