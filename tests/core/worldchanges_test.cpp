/*
 * Tests of the zone-editing calls DeleteSprite, DeleteBoss and ReplaceSprite, which change
 * SpawnMatrix in memory and, as each case shows, may write the zone file and the save, and of
 * GetMatrixColumn and GetMatrixRow, which turn an object's position into a matrix cell. Each test
 * starts from a fixture that resets the globals and sets up a 23 by 13 zone named Test, with
 * ActiveFile naming its file. Files are written into a scratch folder, so whether a file exists
 * afterward shows what was saved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "core/WorldChanges.h"
#include "core/scratch_dir.h"
#include "platform/platform_fixture.h"
#include "sprites/SpawnSprite.h"
#include "world/Maps.h"
#include "world/grid_on_file.h"

class WorldChangesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // ResetGlobals comes before SetStartValues so each test starts from the start values, not
        // from whatever the previous test left behind.
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
        CurrentZone.Name = "Test";
        CurrentZone.ZoneType = 1;
        CurrentZone.BGM = 1;
        CurrentZone.SpriteLimitX = 23;
        CurrentZone.SpriteLimitY = 13;
        // The tests look for this file as World/Test.qlz in the scratch folder, so this backslash
        // form is the one the saving code maps onto that folder.
        ActiveFile = "World\\Test.qlz";
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }

    ScratchDir dir;
};

TEST_F(WorldChangesTest, DeleteSpriteClearsTheFirstCellAndWritesBothFiles) {
    SpawnMatrix(3, 2) = 60;
    SpawnMatrix(1, 5) = 60;
    SpawnMatrix(7, 2) = 60;
    // Three cells hold 60 but only (3, 2) is cleared, because row 2 is searched before row 5 and
    // column 3 before column 7.
    DeleteSprite(60);
    EXPECT_EQ(0, SpawnMatrix(3, 2));  // uppermost row first, then leftmost
    EXPECT_EQ(60, SpawnMatrix(7, 2));
    EXPECT_EQ(60, SpawnMatrix(1, 5));
    ASSERT_TRUE(dir.Exists("World/Test.qlz"));
    EXPECT_TRUE(dir.Exists("Data/Save.qls"));
    const ZoneGrid onFile = GridOnFile();
    EXPECT_EQ(0, onFile(3, 2));
    EXPECT_EQ(60, onFile(7, 2));
    EXPECT_EQ(60, onFile(1, 5));
}

TEST_F(WorldChangesTest, DeleteSpriteOfAnAbsentIdWritesNothing) {
    SpawnMatrix(3, 2) = 60;
    // An id found in no cell leaves the matrix alone and writes neither file.
    DeleteSprite(61);
    EXPECT_EQ(60, SpawnMatrix(3, 2));
    EXPECT_FALSE(dir.Exists("World/Test.qlz"));
    EXPECT_FALSE(dir.Exists("Data/Save.qls"));
}

// The hero's record is written before the zone: a failure between the two can
// leave the object in the world, never take it from both.
TEST_F(WorldChangesTest, DeleteSpriteSavesTheHeroBeforeTheZone) {
    SpawnMatrix(3, 2) = 60;
    SaveZone();
    Player.Keys = 999;
    // Blocking the save's temporary file makes the hero's write fail first, and the zone on file
    // still holds 60, so the zone was not written yet.
    dir.Block("Data/Save.tmp");
    EXPECT_NE(0u, RaisedCode([] { DeleteSprite(60); }));
    dir.Unblock("Data/Save.tmp");
    EXPECT_EQ(60, GridOnFile()(3, 2));

    SpawnMatrix(3, 2) = 60;
    // This time the zone's write fails, yet the save is already on file with Keys 999, the value
    // set after the earlier SaveZone.
    dir.Block("World/Test.tmp");
    EXPECT_NE(0u, RaisedCode([] { DeleteSprite(60); }));
    ASSERT_TRUE(dir.Exists("Data/Save.qls"));
    const std::vector<unsigned char> save = dir.Read("Data/Save.qls");
    PlayerState saved;
    // The save's first bytes are read as a PlayerState, so the record is expected at the start of
    // the file in its in-memory layout.
    std::memcpy(&saved, save.data(), sizeof saved);
    EXPECT_EQ(999, saved.Keys);
}

TEST_F(WorldChangesTest, DeleteBossMapsTheCodeToItsSpawnId) {
    struct Case {
        const char* code;
        int16 id;
    };
    // Each five-character code maps to one id from 38 to 45, and "Kryg " keeps its trailing space.
    for (const Case c : {Case{"Kryg ", 38}, Case{"Thurg", 39}, Case{"FleuM", 40}, Case{"ZuvoM", 41},
                         Case{"Veska", 42}, Case{"RYove", 43}, Case{"BYove", 44}, Case{"Vrask", 45}}) {
        SpawnMatrix(5, 5) = c.id;
        DeleteBoss(c.code);
        EXPECT_EQ(0, SpawnMatrix(5, 5)) << c.code;
    }
    // A code without the space, in other case, or unknown leaves the 38 in place, so the match is
    // exact.
    for (const char* other : {"Rope ", "Kryg", "kryg ", "MVesk"}) {
        SpawnMatrix(5, 5) = 38;
        DeleteBoss(other);
        EXPECT_EQ(38, SpawnMatrix(5, 5)) << other;
    }
}

// The dragon's head count (the number below its cell) goes with it, on file
// too: left there, it would spawn an ordinary enemy on the next visit.
TEST_F(WorldChangesTest, TheDragonsHeadCountGoesWithTheDragon) {
    // ZuvoM maps to 41, and the 4 directly below it at (6, 4) is cleared with it.
    SpawnMatrix(6, 3) = 41;
    SpawnMatrix(6, 4) = 4;
    SpawnMatrix(6, 5) = 4;  // an ordinary enemy of that id further down stays
    DeleteBoss("ZuvoM");
    EXPECT_EQ(0, SpawnMatrix(6, 3));
    EXPECT_EQ(0, SpawnMatrix(6, 4));
    EXPECT_EQ(4, SpawnMatrix(6, 5));
    const ZoneGrid onFile = GridOnFile();
    EXPECT_EQ(0, onFile(6, 3));
    EXPECT_EQ(0, onFile(6, 4));
    EXPECT_EQ(4, onFile(6, 5));

    // The second visit spawns the one enemy that was meant to be there.
    std::string name = "Test";
    LoadZone(name, 1);
    SpawnZoneSprites(0);
    int spawned = 0;
    // Slots 1 to kSlots are counted after spawning, and only the 4 left at (6, 5) yields an active
    // sprite.
    for (int i = 1; i <= kSlots; ++i) spawned += Sprites(i).Active == 1;
    EXPECT_EQ(1, spawned);

    // Another boss leaves the cell below it alone.
    SpawnMatrix(2, 2) = 38;
    SpawnMatrix(2, 3) = 4;
    DeleteBoss("Kryg ");
    EXPECT_EQ(4, SpawnMatrix(2, 3));
}

TEST_F(WorldChangesTest, ReplaceSpriteChangesEveryCellAndSavesOnlyWhenAsked) {
    SpawnMatrix(2, 2) = 70;
    SpawnMatrix(9, 4) = 70;
    // A third argument of 1 leaves the files untouched, while 0 at the second call writes the zone
    // but not the save.
    ReplaceSprite(70, 54, 1);
    EXPECT_EQ(54, SpawnMatrix(2, 2));
    EXPECT_EQ(54, SpawnMatrix(9, 4));
    EXPECT_FALSE(dir.Exists("World/Test.qlz"));

    SpawnMatrix(2, 2) = 76;
    SpawnMatrix(9, 4) = 76;
    ReplaceSprite(76, 52, 0);
    EXPECT_EQ(52, SpawnMatrix(2, 2));
    ASSERT_TRUE(dir.Exists("World/Test.qlz"));
    const ZoneGrid onFile = GridOnFile();
    EXPECT_EQ(52, onFile(2, 2));
    EXPECT_EQ(52, onFile(9, 4));
    EXPECT_FALSE(dir.Exists("Data/Save.qls"));
}

// The three objects sit at different places in three tables, so getting three different cells
// shows that the table argument chooses which array's position is read.
TEST_F(WorldChangesTest, MatrixCellOfAnObjectChoosesItsTable) {
    Game.FieldLeft = 0;
    Game.FieldTop = 200;
    Game.TileWidth = 46;
    Game.TileHeight = 46;
    Sprites(1).XPos = 23 + 46 * 2;  // centre of cell (3, 4)
    Sprites(1).YPos = 200 + 23 + 46 * 3;
    Projectiles(1).XPos = 23;
    Projectiles(1).YPos = 223;
    Specials(1).XPos = 23 + 46 * 9;
    Specials(1).YPos = 223 + 46;
    EXPECT_FLOAT_EQ(3 + 1.0f / 46, GetMatrixColumn(1, ObjectTable::Sprites));
    EXPECT_FLOAT_EQ(4 + 1.0f / 46, GetMatrixRow(1, ObjectTable::Sprites));
    EXPECT_FLOAT_EQ(1 + 1.0f / 46, GetMatrixColumn(1, ObjectTable::Projectiles));
    EXPECT_FLOAT_EQ(1 + 1.0f / 46, GetMatrixRow(1, ObjectTable::Projectiles));
    EXPECT_FLOAT_EQ(10 + 1.0f / 46, GetMatrixColumn(1, ObjectTable::Specials));
    EXPECT_FLOAT_EQ(2 + 1.0f / 46, GetMatrixRow(1, ObjectTable::Specials));
}
