/*
 * Tests the room mechanics that go with drawing: the water animation, the lock-down check,
 * unlocking doors with keys, bombing walls, and the two-room write those changes need.
 * EnviromentTest builds a dungeon room "RoomA" in a scratch game folder and draws it with plain
 * colour images. It also clears the collision image, so the door probes read opaque black.
 * WriteRoom writes a zone file in the game's line format, and Lines, FileDoors and FileExit read
 * one back, so a test can check what an unlock or a bombing wrote on each side. Many checks paint
 * a marker over the floor layer first, so Redrawn tells whether the call drew the room again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/scratch_dir.h"
#include "world/Draw.h"
#include "world/Environment.h"
#include "world/Maps.h"
#include "world/world_fixture.h"

namespace {

// No picture here uses the Marker colour; FloorColour is what a redraw puts at (500, 600).
constexpr Colour Marker = 0xFF123456;
constexpr Colour FloorColour = 0xFF0A0A0A;

// A dungeon room "RoomA" in a scratch game folder, drawable with plain images.
class EnviromentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        scratch_ = std::make_unique<ScratchDir>();
        MapLayer = ImageNew(1024, 768);
        TopLayer = ImageNew(1024, 768);
        WaterLayer = ImageNew(1024, 768);
        CollisionImage = ImageNew(1024, 768);
        ImageSetDest(CollisionImage);
        ImageClear();  // free everywhere: the probes read opaque black
        for (int p = 1; p <= 10; ++p) {
            DungeonBackImages(1, p) = Solid(FloorColour);
            DungeonBackImages(2, p) = ImageNew(4, 4);
            for (int kind = 1; kind <= 6; ++kind)
                for (int dir = 1; dir <= 4; ++dir) DoorImages(kind, dir, p) = Solid(Opaque(100 + kind, dir, p));
        }
        DungeonView();
        SetZone(CurrentZone, 2, 1);
        CurrentZone.Name = "Level-1";
        // The active file uses a backslash, as SubData reports paths, while the scratch folder is
        // addressed with forward slashes.
        ActiveFile = "World\\RoomA.qlz";
        Player.Health = 6;
        // Three keys, so a test reads 2 afterwards when exactly one was spent.
        Player.Keys = 3;
        Player.XPos = 500;
        Player.YPos = 500;
        Player.Direction = 1;
    }
    void TearDown() override {
        scratch_.reset();
        WorldTest::TearDown();
    }

    // Paints the map layer with a marker, so that a redraw shows.
    static void MarkMap() {
        ImageSetDest(MapLayer);
        // Fills the whole layer, so any redraw replaces the marker at (500, 600).
        DrawLine(0, 0, 1023, 767, Marker, LineMode::BoxFill);
    }
    static bool Redrawn() { return At(MapLayer, 500, 600) == FloorColour; }

    // A dungeon room file: doors north, east, south, west and the four exits.
    void WriteRoom(const std::string& name, const int (&doors)[4], const char* (&&exits)[4], int type = 2) {
        std::ostringstream out;
        // A value of 0 or more gets a leading space, and every value gets a trailing one:
        // number(2) writes " 2 " and number(-1) writes "-1 ".
        auto number = [&](int v) { out << (v < 0 ? "" : " ") << v << " "; };
        number(type);
        out << "\r\n";
        // Three more number lines, 1, 2 and 0, come before the door line.
        for (int v : {1, 2, 0}) {
            number(v);
            out << "\r\n";
        }
        const bool room = type == 2;
        // Only a room (type 2) has the door line, in the order north, east, south, west, followed
        // by a line holding 0.
        if (room) {
            for (int d : doors) number(d);
            out << "\r\n";
            number(0);
            out << "\r\n";
        }
        // Each exit name is padded with spaces or cut to exactly 8 characters, so "NULL" becomes
        // "NULL    ".
        for (const char* exit : exits) out << (std::string(exit) + "        ").substr(0, 8) << "\r\n";
        // Rooms are 12 x 7 cells and other zones 23 x 13, each cell written as "  0 ".
        const int w = room ? 12 : 23, h = room ? 7 : 13;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) out << "  0 ";
            out << "\r\n";
        }
        // The file ends with an 8-character NULL name and the level name padded to 16 characters.
        out << "NULL    \r\nLevel-1         \r\n";
        const std::string text = out.str();
        scratch_->Write("World/" + name + ".qlz", std::vector<unsigned char>(text.begin(), text.end()));
    }

    std::vector<std::string> Lines(const std::string& name) const {
        const std::vector<unsigned char> bytes = scratch_->Read("World/" + name + ".qlz");
        std::vector<std::string> lines;
        std::string text(bytes.begin(), bytes.end()), line;
        // Splits on CRLF; any text after the last CRLF is not returned.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    // The door kinds of a written room file, in the file's order north, east, south, west.
    std::vector<int> FileDoors(const std::string& name) const {
        std::istringstream in(Lines(name).at(4));
        std::vector<int> doors;
        for (int d; in >> d;) doors.push_back(d);
        return doors;
    }
    std::string FileExit(const std::string& name, int dir) const { return Lines(name).at(5 + dir); }

    // Direction 1 is north, 2 east, 3 south, and any other value west.
    static int16& Door(Zone& zone, int dir) {
        return dir == 1 ? zone.DoorNorth : dir == 2 ? zone.DoorEast : dir == 3 ? zone.DoorSouth : zone.DoorWest;
    }
    static FixedText<8>& Exit(Zone& zone, int dir) {
        return dir == 1 ? zone.ExitNorth : dir == 2 ? zone.ExitEast : dir == 3 ? zone.ExitSouth : zone.ExitWest;
    }

    std::unique_ptr<ScratchDir> scratch_;
};

// ---- water

TEST_F(EnviromentTest, WaterStepsDownAFrameEveryTenCalls) {
    // Frame i is blue 50 × i, so the layer's colour names the frame drawn.
    for (int i = 1; i <= 4; ++i) WaterImages(i) = Solid(Opaque(0, 0, 50 * i));
    WaterAnimation = WaterAnim{};
    WaterAnimation.Period = 10;
    // Subtype 3 is the water overworld, the zone in which the water layer gets drawn.
    SetZone(CurrentZone, 1, 3);
    ImageSetDest(WaterLayer);
    DrawLine(0, 0, 1023, 767, Marker, LineMode::BoxFill);

    // With a period of 10, the first nine calls only count, leaving Frame at 0 and the marker in
    // place.
    for (int call = 1; call <= 9; ++call) AnimateWater();
    EXPECT_EQ(WaterAnimation.Frame, 0);
    EXPECT_EQ(At(WaterLayer, 512, 384), Marker) << "nothing drawn before the tenth call";

    // Each tenth call steps the frame down, wrapping from 1 back to 4, redraws the whole layer and
    // resets Tick to 0; nine more calls bring Tick to 9.
    for (int frame : {4, 3, 2, 1, 4, 3}) {
        AnimateWater();
        EXPECT_EQ(WaterAnimation.Frame, frame);
        EXPECT_EQ(WaterAnimation.Tick, 0);
        EXPECT_EQ(At(WaterLayer, 0, 0), Opaque(0, 0, 50 * frame));
        EXPECT_EQ(At(WaterLayer, 1023, 767), Opaque(0, 0, 50 * frame));
        for (int call = 1; call <= 9; ++call) AnimateWater();
        EXPECT_EQ(WaterAnimation.Tick, 9);
    }
}

TEST_F(EnviromentTest, WaterCountsButIsNotDrawnOutsideTheOverworld) {
    for (int i = 1; i <= 4; ++i) WaterImages(i) = Solid(Opaque(0, 0, 50 * i));
    WaterAnimation = WaterAnim{};
    WaterAnimation.Period = 10;
    ImageSetDest(WaterLayer);
    DrawLine(0, 0, 1023, 767, Marker, LineMode::BoxFill);
    // The fixture's zone is a dungeon room, so the tenth call still moves Frame to 4 but leaves
    // the marker.
    for (int call = 1; call <= 10; ++call) AnimateWater();
    EXPECT_EQ(WaterAnimation.Frame, 4);
    EXPECT_EQ(At(WaterLayer, 512, 384), Marker);
}

// ---- lock-down

TEST_F(EnviromentTest, LockdownCasesRunInTheirOrder) {
    struct Case {
        const char* what;
        int openCondition;
        bool hostile, inside;
        int lockdown;
        float force;
        int expected;  // Lockdown afterwards
        int stairs;    // ShowStairs afterwards
    };
    // Lockdown 0 means never locked, 1 locked and -1 opened; force 1 opens by force and force 2
    // closes. As the rows show, a room with enemies, or with open condition 2, locks while the
    // hero is inside. A cleared condition-1 room opens before force is looked at, and forcing a
    // locked room open sets ShowStairs. Force close needs a lock-down that has already started,
    // and an opened room does not lock again by itself.
    const Case cases[] = {
        {"hero inside an uncleared room locks it", 1, true, true, 0, 0, 1, 0},
        {"a cleared room does not lock", 1, false, true, 0, 0, 0, 0},
        {"the hero outside does not lock it", 1, true, false, 0, 0, 0, 0},
        {"condition 2 locks cleared or not", 2, false, true, 0, 0, 1, 0},
        {"condition 2 with enemies", 2, true, true, 0, 0, 1, 0},
        {"a cleared room opens", 1, false, true, 1, 0, -1, 0},
        {"condition 2 opens only by force", 2, false, true, 1, 0, 1, 0},
        {"force open", 2, false, true, 1, 1, -1, 1},
        {"force open with enemies left", 1, true, true, 1, 1, -1, 1},
        {"a cleared room opens as cleared before force", 1, false, true, 1, 1, -1, 0},
        {"force open while unlocked locks first", 1, true, true, 0, 1, 1, 0},
        {"force close", 2, false, true, -1, 2, 1, 0},
        {"force close of a cleared room", 1, false, true, -1, 2, 1, 0},
        {"force open when open changes nothing", 1, false, true, -1, 1, -1, 0},
        {"force close before any lock-down changes nothing", 2, false, false, 0, 2, 0, 0},
        {"force close when closed changes nothing", 2, false, true, 1, 2, 1, 0},
        {"an opened room does not lock again", 1, true, true, -1, 0, -1, 0},
        {"condition 0 never locks", 0, true, true, 0, 0, 0, 0},
    };
    // Sprite 7 lies within the 50 slots set here.
    Game.SlotCount = 50;
    for (const Case& c : cases) {
        // Sprites are cleared in each case, so only this case's hostile sprite counts.
        Sprites = decltype(Sprites){};
        if (c.hostile) {
            Sprites(7).Active = 1;
            Sprites(7).Hostile = 1;
        }
        CurrentZone.OpenCondition = static_cast<int16>(c.openCondition);
        Player.IsInsideRoom = c.inside ? 1 : 0;
        Game.Lockdown = static_cast<int16>(c.lockdown);
        Game.ShowStairs = 0;
        MarkMap();

        CheckLockdown(c.force);

        EXPECT_EQ(Game.Lockdown, c.expected) << c.what;
        EXPECT_EQ(Game.ShowStairs, c.stairs) << c.what;
        // The map is drawn again only when Lockdown changes.
        EXPECT_EQ(Redrawn(), c.expected != c.lockdown) << c.what << ": a change redraws, nothing else does";
    }
}

TEST_F(EnviromentTest, ShuttersFollowTheLockdown) {
    // South door state 3 is a shutter, drawn closed only while Lockdown is 1.
    CurrentZone.DoorSouth = 3;
    CurrentZone.OpenCondition = 1;
    Game.SlotCount = 50;
    Sprites(1).Active = 1;
    Sprites(1).Hostile = 1;
    Player.IsInsideRoom = 1;
    CheckLockdown(0);
    EXPECT_EQ(At(MapLayer, 508, 700), Opaque(103, 3, 1)) << "closed shutter";
    Sprites(1).Active = 0;
    CheckLockdown(0);
    EXPECT_EQ(At(MapLayer, 508, 700), Opaque(101, 3, 1)) << "open door";
    // Force close shuts the cleared room, but condition 1 opens it again at the next check.
    CheckLockdown(2);  // forced shut, but the cleared room opens again at the next check
    EXPECT_EQ(Game.Lockdown, 1);
    EXPECT_EQ(At(MapLayer, 508, 700), Opaque(103, 3, 1));
    CheckLockdown(0);
    EXPECT_EQ(Game.Lockdown, -1);
    EXPECT_EQ(At(MapLayer, 508, 700), Opaque(101, 3, 1));
}

// ---- doors

TEST_F(EnviromentTest, UnlockingOpensBothSidesAndSpendsOneKey) {
    const char* beyond[] = {"", "North1", "East2", "South3", "West4"};
    for (int dir = 1; dir <= 4; ++dir) {
        SCOPED_TRACE(dir);
        // back is the facing side: 1 ↔ 3 and 2 ↔ 4, so the east door (2) leads to the other room's
        // west side (4).
        const int back = dir <= 2 ? dir + 2 : dir - 2;
        int doors[4] = {0, 0, 0, 0};
        doors[back - 1] = 2;
        WriteRoom(beyond[dir], doors, {"NULL", "NULL", "NULL", "NULL"});
        // All four sides are locked, each leading to its own room, so the check shows that only
        // the probed side opens.
        CurrentZone.DoorNorth = CurrentZone.DoorEast = CurrentZone.DoorSouth = CurrentZone.DoorWest = 2;
        for (int d = 1; d <= 4; ++d) Exit(CurrentZone, d) = beyond[d];
        Player.Keys = 3;
        // The probes' blue channel names the side, and both probes carry it here.
        Colour c1 = ColorRgb(20, 10, dir), c2 = ColorRgb(20, 10, dir);

        UnlockDoor(c1, c2);

        EXPECT_EQ(Player.Keys, 2);
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(Door(CurrentZone, d), d == dir ? 1 : 2) << "side " << d;
        std::vector<int> expectedDoors(doors, doors + 4);
        expectedDoors[back - 1] = 1;
        EXPECT_EQ(FileDoors(beyond[dir]), expectedDoors);
        // The room beyond's exit on the facing side now names RoomA.
        EXPECT_EQ(FileExit(beyond[dir], back), "RoomA");
        EXPECT_EQ(FileDoors("RoomA")[dir - 1], 1);
        EXPECT_TRUE(scratch_->Exists("Data/Save.qls"));
        // SubData ends up as a space, the side's number, then 13 spaces.
        EXPECT_EQ(Game.SubData.Str(), " " + std::to_string(dir) + std::string(13, ' '));
        // Both probe colours come back from the collision image, which SetUp cleared to opaque
        // black.
        EXPECT_EQ(c1, 0xFF000000u) << "the probes are read again";
        EXPECT_EQ(c2, 0xFF000000u);
        EXPECT_EQ(At(MapLayer, static_cast<int>((DoorRectangle(dir).X1 + DoorRectangle(dir).X2) / 2),
                     static_cast<int>((DoorRectangle(dir).Y1 + DoorRectangle(dir).Y2) / 2)),
                  Opaque(101, dir, 1))
            << "redrawn with the open door";
    }
}

TEST_F(EnviromentTest, TheRoomBeyondIsWrittenOnlyWhenItsSideIsLockedAndOfTheSameType) {
    struct Case {
        const char* what;
        int facingDoor, type;
        bool rewritten;
    };
    // This side opens and the key is spent in every case. The room beyond is rewritten only when
    // its facing (south) door is locked and it is a room of type 2.
    const Case cases[] = {
        {"locked facing door", 2, 2, true},
        {"open facing door", 1, 2, false},
        {"no facing door", 0, 2, false},
        {"another zone type", 2, 1, false},
    };
    for (const Case& c : cases) {
        WriteRoom("Beyond", {0, 0, c.facingDoor, 0}, {"NULL", "NULL", "NULL", "NULL"}, c.type);
        const std::vector<unsigned char> before = scratch_->Read("World/Beyond.qlz");
        CurrentZone.DoorNorth = 2;
        CurrentZone.ExitNorth = "Beyond";
        Player.Keys = 1;
        // The second probe is 0 here, so the first alone names north.
        Colour c1 = ColorRgb(20, 10, 1), c2 = 0;
        UnlockDoor(c1, c2);
        EXPECT_EQ(CurrentZone.DoorNorth, 1) << c.what;
        EXPECT_EQ(Player.Keys, 0) << c.what;
        EXPECT_EQ(scratch_->Read("World/Beyond.qlz") != before, c.rewritten) << c.what;
    }
}

TEST_F(EnviromentTest, AKeyIsSpentOnlyWhenADoorReallyOpens) {
    struct Case {
        const char* what;
        int blue1, blue2, door, keys;
        int keysAfter, doorAfter;
    };
    // The side comes from the first probe's blue, or from the second's when the first is 0; 5 and
    // 9 name no side. 999 keys drop to 998 like any other count. A door that isn't locked, or a
    // player with no keys, changes nothing.
    const Case cases[] = {
        {"north door", 1, 1, 2, 3, 2, 1},
        {"the second probe names it", 0, 1, 2, 3, 2, 1},
        {"master key", 1, 1, 2, 999, 998, 1},
        {"no direction in either probe", 0, 0, 2, 3, 3, 2},
        {"blue beyond the sides", 5, 9, 2, 3, 3, 2},
        {"the door is not locked", 1, 1, 1, 3, 3, 1},
        {"no key", 1, 1, 2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        CurrentZone.DoorNorth = static_cast<int16>(c.door);
        CurrentZone.ExitNorth = "NULL";
        Player.Keys = static_cast<int16>(c.keys);
        Colour c1 = ColorRgb(20, 10, c.blue1), c2 = ColorRgb(20, 10, c.blue2);
        MarkMap();
        UnlockDoor(c1, c2);
        EXPECT_EQ(Player.Keys, c.keysAfter) << c.what;
        EXPECT_EQ(CurrentZone.DoorNorth, c.doorAfter) << c.what;
        // A spent key is the sign that the door opened, and only then do RoomA's file, the save
        // and a redraw appear.
        const bool opened = c.keysAfter != c.keys;
        EXPECT_EQ(scratch_->Exists("World/RoomA.qlz"), opened) << c.what;
        EXPECT_EQ(scratch_->Exists("Data/Save.qls"), opened) << c.what;
        EXPECT_EQ(Redrawn(), opened) << c.what;
        // The NULL exit names no room, so no file of that name is written.
        EXPECT_FALSE(scratch_->Exists("World/NULL.qlz")) << c.what;
        EXPECT_EQ(c1, 0xFF000000u) << c.what;
        // The files are removed, so the next case shows afresh whether they are written.
        std::filesystem::remove(scratch_->Path("World/RoomA.qlz"));
        std::filesystem::remove(scratch_->Path("Data/Save.qls"));
    }
}

// ---- bombable walls

TEST_F(EnviromentTest, BombingAWallOpensItForGoodOnBothSides) {
    struct Case {
        float dir;
        int side;  // the side that opens
    };
    // Directions 1 to 4 open their own side; 0 and 7 both open the west side.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 4}, Case{7, 4}}) {
        SCOPED_TRACE(c.dir);
        // Every side is a bombable wall (4); bombing turns the chosen side into a hole (5).
        CurrentZone.DoorNorth = CurrentZone.DoorEast = CurrentZone.DoorSouth = CurrentZone.DoorWest = 4;
        for (int d = 1; d <= 4; ++d) Exit(CurrentZone, d) = "Side" + std::to_string(d);
        const std::string beyond = "Beyond";
        const int back = c.side <= 2 ? c.side + 2 : c.side - 2;
        int doors[4] = {4, 4, 4, 4};
        WriteRoom(beyond, doors, {"NULL", "NULL", "NULL", "NULL"});
        MarkMap();

        // The name passed in picks the room beyond, with its trailing spaces dropped: "Beyond  "
        // changes Beyond.qlz, whatever the side's exit field says.
        BombWall(c.dir, beyond + "  ");

        for (int d = 1; d <= 4; ++d) EXPECT_EQ(Door(CurrentZone, d), d == c.side ? 5 : 4) << "side " << d;
        std::vector<int> expected(4, 4);
        expected[back - 1] = 5;
        EXPECT_EQ(FileDoors(beyond), expected);
        EXPECT_EQ(FileExit(beyond, back), "RoomA");
        EXPECT_EQ(FileDoors("RoomA")[c.side - 1], 5);
        EXPECT_TRUE(scratch_->Exists("Data/Save.qls"));
        EXPECT_TRUE(Redrawn());
    }
}

TEST_F(EnviromentTest, ARoomBeyondWithoutAFileIsMadeAndWritten) {
    CurrentZone.DoorEast = 4;
    CurrentZone.ExitEast = "Fresh";
    // Palette 5 is used for the redraw, as the door colours below check.
    CurrentZone.SubType = 5;
    MarkMap();
    BombWall(2, "Fresh");
    EXPECT_EQ(CurrentZone.DoorEast, 5);
    ASSERT_TRUE(scratch_->Exists("World/Fresh.qlz"));
    // The new room has only its west side, facing this room's east, as a hole, an exit back to
    // RoomA, and this zone's level name padded to 16 characters.
    EXPECT_EQ(FileDoors("Fresh"), (std::vector<int>{0, 0, 0, 5}));
    EXPECT_EQ(FileExit("Fresh", 4), "RoomA");
    EXPECT_EQ(Lines("Fresh").back(), "Level-1         ");
    EXPECT_EQ(FileDoors("RoomA"), (std::vector<int>{0, 5, 0, 0}));
    EXPECT_TRUE(Redrawn());
    // The hole draws kind 4 on the floor layer and kind 5 on the top layer, on the east side in
    // palette 5.
    EXPECT_EQ(At(MapLayer, 932, 488), Opaque(104, 2, 5)) << "the hole, floor part";
    EXPECT_EQ(At(TopLayer, 932, 488), Opaque(105, 2, 5)) << "the hole, top part";
}

// ---- a game cut short between the two sides of a passage

// Opens the north side of RoomA towards "Beyond": a locked door with a key,
// or a bombable wall with a bomb.
void OpenNorth(bool bomb) {
    if (bomb) {
        BombWall(1, "Beyond");
        return;
    }
    // Blue 1 in both probes names the north side.
    Colour c1 = ColorRgb(20, 10, 1), c2 = c1;
    UnlockDoor(c1, c2);
}

// Both sides are written as one change: a write that fails on the way, before
// or after the other side's, leaves both rooms' files as they were, and no
// file of the change behind.
TEST_F(EnviromentTest, AWriteThatFailsBetweenTheTwoSidesLeavesBothAsTheyWere) {
    struct Case {
        const char* what;
        bool bomb;
        const char* blocked;
    };
    // The blocked paths are each room's .tmp file and the journal Zones.jnd.
    const Case cases[] = {
        {"a door; this room's write fails", false, "World/RoomA.tmp"},
        {"a door; the room beyond's write fails", false, "World/Beyond.tmp"},
        {"a door; the journal cannot be written", false, "World/Zones.jnd"},
        {"a wall; this room's write fails", true, "World/RoomA.tmp"},
        {"a wall; the room beyond's write fails", true, "World/Beyond.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State 2 is a locked door and 4 a bombable wall; both files start with the passage closed
        // on both sides.
        const int closed = c.bomb ? 4 : 2;
        WriteRoom("RoomA", {closed, 0, 0, 0}, {"Beyond", "NULL", "NULL", "NULL"});
        WriteRoom("Beyond", {0, 0, closed, 0}, {"NULL", "NULL", "RoomA", "NULL"});
        const std::vector<unsigned char> room = scratch_->Read("World/RoomA.qlz");
        const std::vector<unsigned char> beyond = scratch_->Read("World/Beyond.qlz");
        CurrentZone.DoorNorth = static_cast<int16>(closed);
        CurrentZone.ExitNorth = "Beyond";
        Player.Keys = 1;

        // Blocking makes that path fail to be written, so the change raises a non-zero code part
        // way through.
        scratch_->Block(c.blocked);
        EXPECT_NE(0u, RaisedCode([&] { OpenNorth(c.bomb); }));
        scratch_->Unblock(c.blocked);
        std::string named = c.blocked;
        // SubData reports the path with backslashes, as the game writes it.
        std::replace(named.begin(), named.end(), '/', '\\');
        EXPECT_EQ(Game.SubData, FixedText<15>(named)) << "the report names the file that failed";

        // Both files must be byte for byte as before, and none of the change's own files may
        // remain.
        EXPECT_EQ(room, scratch_->Read("World/RoomA.qlz"));
        EXPECT_EQ(beyond, scratch_->Read("World/Beyond.qlz"));
        for (const char* left : {"World/RoomA.new", "World/Beyond.new", "World/RoomA.tmp", "World/Beyond.tmp",
                                 "World/Zones.jnl", "World/Zones.jnd"})
            EXPECT_FALSE(scratch_->Exists(left)) << left;
    }
}

// A game that ends once both sides are ready but before both have taken
// their names has the change finished by the next zone load, whichever zone
// it loads: the passage is open on both sides.
TEST_F(EnviromentTest, AChangeCutShortAfterBothSidesAreReadyIsFinishedByTheNextLoad) {
    for (const bool bomb : {false, true}) {
        SCOPED_TRACE(bomb ? "a wall" : "a door");
        const int closed = bomb ? 4 : 2, open = bomb ? 5 : 1;
        // Removing RoomA's file means only the finishing step can make it again; in the second
        // round, this also clears the file that the first round's load finished.
        std::filesystem::remove(scratch_->Path("World/RoomA.qlz"));
        WriteRoom("Beyond", {0, 0, closed, 0}, {"NULL", "NULL", "RoomA", "NULL"});
        CurrentZone.DoorNorth = static_cast<int16>(closed);
        CurrentZone.ExitNorth = "Beyond";
        Player.Keys = 1;

        scratch_->Block("World/RoomA.qlz");  // the last step, this room's file taking its name, fails
        EXPECT_NE(0u, RaisedCode([&] { OpenNorth(bomb); }));
        scratch_->Unblock("World/RoomA.qlz");

        std::string next = "Beyond";
        // Loading Beyond, not RoomA, still completes RoomA's side, and the zone it loads already
        // shows the passage open.
        LoadZone(next, 0);
        ASSERT_TRUE(scratch_->Exists("World/RoomA.qlz"));
        EXPECT_EQ(open, FileDoors("RoomA")[0]);
        EXPECT_EQ(open, FileDoors("Beyond")[2]);
        EXPECT_EQ(open, NextZone.DoorSouth);
        EXPECT_FALSE(scratch_->Exists("World/RoomA.new"));
        EXPECT_FALSE(scratch_->Exists("World/Zones.jnl"));
    }
}

// A room beyond that is cut short, empty or damaged stops the change before
// anything is written, and the report names that room, not the door's colour.
TEST_F(EnviromentTest, ADamagedRoomBeyondIsNamedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::size_t keptBytes;  // of the room beyond's file
        std::uint32_t code;
    };
    // 200 bytes ends inside the grid and 0 bytes is an empty file, both giving code 62; a type of
    // 7 gives 75.
    const Case cases[] = {
        {"cut in its grid", 200, 62},
        {"empty", 0, 62},
        {"its type line made 7", 1, 75},  // " 2 " becomes " 7 " below
    };
    for (const bool bomb : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(bomb ? "a wall; " : "a door; ") + c.what);
            const int closed = bomb ? 4 : 2;
            WriteRoom("RoomA", {closed, 0, 0, 0}, {"Beyond", "NULL", "NULL", "NULL"});
            WriteRoom("Beyond", {0, 0, closed, 0}, {"NULL", "NULL", "RoomA", "NULL"});
            std::vector<unsigned char> beyond = scratch_->Read("World/Beyond.qlz");
            if (c.code == 75)
                beyond[1] = '7';
            else
                beyond.resize(c.keptBytes);
            scratch_->Write("World/Beyond.qlz", beyond);
            const std::vector<unsigned char> room = scratch_->Read("World/RoomA.qlz");
            CurrentZone.DoorNorth = static_cast<int16>(closed);
            CurrentZone.ExitNorth = "Beyond";
            Player.Keys = 1;

            EXPECT_EQ(c.code, RaisedCode([&] { OpenNorth(bomb); }));
            // The report names the room beyond's file, not the probed colour.
            EXPECT_EQ(Game.SubData, FixedText<15>("World\\Beyond.qlz"));
            EXPECT_EQ(room, scratch_->Read("World/RoomA.qlz"));
            EXPECT_EQ(beyond, scratch_->Read("World/Beyond.qlz"));
            // No save file means the key or bomb is not recorded as spent.
            EXPECT_FALSE(scratch_->Exists("Data/Save.qls")) << "the key or bomb is not saved as spent";
        }
    }
}

TEST_F(EnviromentTest, NoZoneCalledNullIsEverWritten) {
    CurrentZone.DoorWest = 4;
    CurrentZone.ExitWest = "NULL";
    // The exit name NULL, padded to 8, names no room: only this side opens, and RoomA and the save
    // are still written.
    BombWall(4, "NULL    ");
    EXPECT_EQ(CurrentZone.DoorWest, 5);
    EXPECT_FALSE(scratch_->Exists("World/NULL.qlz"));
    EXPECT_TRUE(scratch_->Exists("World/RoomA.qlz"));
    EXPECT_TRUE(scratch_->Exists("Data/Save.qls"));
}

}  // namespace
