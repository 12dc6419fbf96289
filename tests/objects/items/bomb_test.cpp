/*
 * Checks the bomb item through a fixture that gives the hero one bomb with it selected, places it
 * with the Secondary action and steps it with UpdateBomb, reading the weapon in Weapons(3), the
 * hero's counters, the collision image and the Cloud specials the blast leaves. The door tests
 * load the tile sets and door sprites from the game directory, write a neighbouring room to its
 * zone file, then read both rooms back from file to see each side saved open. The last tests cut a
 * bomb off mid-fuse with ClearAllObjects and ReleaseItemLocks to see which attack locks remain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "core/Actions.h"
#include "core/Names.h"
#include "core/Objects.h"
#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "world/Tiles.h"

namespace {

class BombItemTest : public ItemsTest {
protected:
    // One bomb and SecondarySelected 2 are what let the Secondary action in Place set a bomb down;
    // tests that place a second bomb must raise Bombs again.
    void SetUp() override {
        ItemsTest::SetUp();
        Player.Bombs = 1;
        Player.SecondarySelected = 2;
    }
    static void Place() { HandleAction("Secondary"); }
    // The set ignores the order and slot of each cloud, and the float positions are cut to int, so
    // the expected sets compare exact whole-pixel centres.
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
        // The working directory is put back after loading so that later relative file work, such
        // as the zone files of WriteRoom and RoomOnFile, still lands where the test expects.
        const fs::path old = fs::current_path();
        fs::current_path(QUENHOLT_GAME_DIR);
        LoadTileSets();
        LoadDoorSprites();
        fs::current_path(old);
    }
    // A dungeon room named Name written to its zone file; the current zone is kept.
    static void WriteRoom(const char* name) {
        // SaveZone writes CurrentZone to ActiveFile, so both are swapped for the neighbour's name
        // and then restored; the current room itself is never rewritten by this helper.
        const Zone kept = CurrentZone;
        const std::string keptFile = ActiveFile;
        CurrentZone.Name = "Level-1";
        ActiveFile = std::string("World\\") + name + ".qlz";
        SaveZone();
        CurrentZone = kept;
        ActiveFile = keptFile;
    }
    // LoadZone replaces CurrentZone, SpawnMatrix and ActiveFile, so all three are saved and
    // restored; the caller gets the room as stored on file while the live room stays as the test
    // built it.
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

// Traces one bomb from placement to blast: the first update sets it down, the fuse holds the
// hero's attack pose for a few frames, and the bomb's slot empties after 52 updates in all.
TEST_F(BombItemTest, TheFuseBurnsFiftyFramesThenSevenCloudsGoUp) {
    Place();
    EXPECT_EQ(1, Weapons(3).Active);
    EXPECT_EQ(1, Player.PrimaryAttacking);
    UpdateBomb();  // the placing frame: set down ahead
    // With the hero at Y 480 the bomb lands 40 pixels further on, at 520; its X stays 500, which
    // the collision check and the cloud centres below both rely on.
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
            // On the second update the bomb's collision box is painted; 500 + 23 and 520 - 23 are
            // the box's corner for a half size of 23 around the bomb at (500, 520).
            EXPECT_EQ(ColorRgb(40, 0, 200), CollisionAt(500 + 23, 520 - 23));
        }
    }
    // 52 counts the placing frame as well as every fuse frame and the blast, so changing the fuse
    // length moves this number one for one.
    EXPECT_EQ(52, updates);
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_TRUE(Played(items::kExpl));
    const int s = Player.SpriteSize;
    // Seven clouds: the centre, two at twice the sprite size left and right, and four at one
    // sprite size across and twice it up or down; with s of 23, for example, the right one sits at
    // 546.
    const std::set<std::pair<int, int>> expected = {{500, 520},         {500 - 2 * s, 520}, {500 + 2 * s, 520},
                                                    {500 - s, 520 - 2 * s}, {500 + s, 520 - 2 * s},
                                                    {500 - s, 520 + 2 * s}, {500 + s, 520 + 2 * s}};
    EXPECT_EQ(expected, Clouds());
}

// The hero at (508, 330) facing direction 1 puts the bomb in the north wall's gap, whose door 4
// turns to 5 in the live room, in this room's file and, as DoorSouth, in the room named by
// ExitNorth.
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
    // 52 updates are the full life of a bomb as measured in the first test.
    for (int i = 0; i < 52; ++i) UpdateBomb();
    EXPECT_EQ(5, CurrentZone.DoorNorth);
    EXPECT_TRUE(Played(items::kSecret));
    EXPECT_EQ(5, RoomOnFile("Test").DoorNorth);
    EXPECT_EQ(5, RoomOnFile("Above").DoorSouth);
}

// Every wall's gap, ends excluded, and only where the blast is beyond the
// field: with all four walls bombable, a blast opens its own wall and no other.
TEST_F(BombItemTest, EachWallsGapExcludesItsEndsAndOpensThatWallAlone) {
    // Each case sets the bomb down directly and checks all four doors, so a blast that opened a
    // second wall would fail the case too.
    struct Case {
        const char* what;
        float x, y;
        int opens;  // the side that opens, 0 for none
    };
    // The dungeon field runs 123..892 across and 306..667 down.
    const Case cases[] = {
        {"north, west end", 473, 290, 0},  {"north, inside", 474, 290, kNorth},
        {"north, inside", 542, 290, kNorth}, {"north, east end", 543, 290, 0},
        {"north, in the field", 508, 320, 0}, {"north, far along", 200, 290, 0},
        {"east, north end", 900, 460, 0},  {"east, inside", 900, 461, kEast},
        {"east, inside", 900, 515, kEast},   {"east, south end", 900, 516, 0},
        {"east, in the field", 880, 488, 0}, {"east, far along", 900, 350, 0},
        {"east, far along", 900, 640, 0},
        {"south, west end", 473, 680, 0},  {"south, inside", 474, 680, kSouth},
        {"south, inside", 542, 680, kSouth}, {"south, east end", 543, 680, 0},
        {"south, in the field", 508, 650, 0}, {"south, far along", 200, 680, 0},
        {"south, far along", 800, 680, 0},
        {"west, north end", 110, 460, 0},  {"west, inside", 110, 461, kWest},
        {"west, inside", 110, 515, kWest},   {"west, south end", 110, 516, 0},
        {"west, in the field", 140, 488, 0}, {"west, far along", 110, 350, 0},
        {"west, far along", 110, 640, 0},
    };
    LoadWorldImages();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << "," << c.y);
        // Clearing first removes the previous case's clouds and any other objects, so each blast
        // starts from an empty room.
        ClearAllObjects();  // each blast's clouds
        DungeonRoom();
        CurrentZone.SubType = 1;
        CurrentZone.DoorNorth = CurrentZone.DoorEast = CurrentZone.DoorSouth = CurrentZone.DoorWest = 4;
        // A fresh sprite at Stage 2 makes the single UpdateBomb below set off the blast, as the
        // door checks straight after it show, without running the fuse.
        Weapons(3) = Sprite{};
        Weapons(3).Active = 1;
        Weapons(3).XPos = c.x;
        Weapons(3).YPos = c.y;
        Weapons(3).Stage = 2;
        UpdateBomb();
        EXPECT_EQ(c.opens == kNorth ? 5 : 4, CurrentZone.DoorNorth);
        EXPECT_EQ(c.opens == kEast ? 5 : 4, CurrentZone.DoorEast);
        EXPECT_EQ(c.opens == kSouth ? 5 : 4, CurrentZone.DoorSouth);
        EXPECT_EQ(c.opens == kWest ? 5 : 4, CurrentZone.DoorWest);
    }
}

// Two updates leave the bomb mid-fuse with the hero's attack pose still locked; clearing the zone
// must not leave that lock set.
TEST_F(BombItemTest, LeavingTheZoneInTheFirstFuseFramesLeavesNoLockBehind) {
    Place();
    UpdateBomb();
    UpdateBomb();
    ClearAllObjects();  // the hero walks out of the zone
    Player.SecondaryAttacking = 0;  // as the zone set-up leaves it
    // With no bomb object left, ReleaseItemLocks drops PrimaryAttacking to 0, which is what lets
    // the next Place succeed at once.
    ReleaseItemLocks();
    EXPECT_EQ(0, Player.PrimaryAttacking);
    Player.Bombs = 1;
    Place();  // and he may set the next bomb at once
    EXPECT_EQ(1, Weapons(3).Active);
}

// Once the bomb is gone and a sword thrust runs in Weapons(1), the release must leave
// PrimaryAttacking at 1, since that pose now belongs to the sword.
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
