/*
 * Tests the ring of the last eight cleared zones, the room-cleared and playfield checks, and
 * ZoneBaseName. Leave and Listed both go through Game.ZoneName, so each overwrites the current
 * zone before adding or looking up. The ring's cursor moves from 1 to 8 and then wraps, and each
 * entry is an eight-character text padded with blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Cleared.h"
#include "core/Global.h"
#include "core/Main.h"
#include "platform/platform_fixture.h"

class ClearedTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        SetStartValues();
        ScreenImage = ImageNew(1024, 768);
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
    static void Leave(const std::string& zone) {
        Game.ZoneName = zone;
        AddClearedZone();
    }
    static bool Listed(const std::string& zone) {
        Game.ZoneName = zone;
        return IsZoneOnClearedList() == 1;
    }
};

TEST_F(ClearedTest, RingKeepsTheLastEightZones) {
    EXPECT_FALSE(Listed("        "));  // the entries start as zero bytes, which match no name
    for (int z = 1; z <= 9; ++z) Leave("Zone" + std::to_string(z));
    // Eight adds fill slots 1 to 8, so the ninth wraps to slot 1 and leaves the cursor there.
    EXPECT_EQ(1, Game.ClearedCursor);
    EXPECT_EQ("Zone9   ", ClearedZones(1).Str());  // the ninth overwrote the oldest
    EXPECT_FALSE(Listed("Zone1"));
    for (int z = 2; z <= 9; ++z) EXPECT_TRUE(Listed("Zone" + std::to_string(z))) << z;
}

TEST_F(ClearedTest, AZoneIsListedOnce) {
    Leave("Start32");
    Leave("Start32");
    // The repeated name neither moves the cursor nor fills slot 2.
    EXPECT_EQ(1, Game.ClearedCursor);
    EXPECT_FALSE(ClearedZones(2) == FixedText<8>("Start32"));
}

TEST_F(ClearedTest, NamesCompareByteForByte) {
    Leave("Start32");
    EXPECT_TRUE(Listed("Start32"));
    // A different case or a leading blank gives a different name.
    EXPECT_FALSE(Listed("start32"));
    EXPECT_FALSE(Listed(" Start32"));
}

TEST_F(ClearedTest, ResetBlanksTheEntriesAndKeepsTheCursor) {
    Leave("ZoneA");
    Leave("ZoneB");
    // The entries become eight blanks but the cursor stays at 2, so the next add goes into slot 3.
    ResetClearedZones();
    EXPECT_FALSE(Listed("ZoneA"));
    EXPECT_EQ("        ", ClearedZones(1).Str());
    Leave("ZoneC");
    EXPECT_EQ(3, Game.ClearedCursor);
    EXPECT_EQ("ZoneC   ", ClearedZones(3).Str());
}

TEST_F(ClearedTest, NothingIsAddedDuringTheDeathWait) {
    // During the death wait the add is skipped, so the cursor stays at its starting 0.
    Player.DeathWaitDone = 1;
    Leave("ZoneA");
    EXPECT_EQ(0, Game.ClearedCursor);
    EXPECT_FALSE(Listed("ZoneA"));
}

TEST_F(ClearedTest, ClearedTestLogsOncePerMatchingEntry) {
    Leave("ZoneA");
    ClearedZones(5) = "ZoneA";  // the game-over screen may leave doubles
    Game.DebugLevel = 1;
    testing::internal::CaptureStderr();
    // The ring holds ZoneA twice, and the one call logs one line for each match at debug level 1,
    // giving two lines.
    EXPECT_EQ(1, IsZoneCleared());
    EXPECT_EQ(1, IsZoneOnClearedList());  // silent
    const std::string line = "World -> Zone on cleared list, ignoring spawn matrix.\n";
    EXPECT_EQ(line + line, testing::internal::GetCapturedStderr());
}

TEST_F(ClearedTest, RoomIsClearedWithoutActiveHostileSprites) {
    // Only a sprite that is both Active and Hostile keeps the room uncleared. Specials and
    // Projectiles do not count, and a zone of type 3 is never cleared.
    EXPECT_EQ(1, IsRoomCleared());
    Sprites(7).Active = 1;  // a drop
    EXPECT_EQ(1, IsRoomCleared());
    Sprites(9).Hostile = 1;  // a dead enemy's slot
    EXPECT_EQ(1, IsRoomCleared());
    Sprites(50).Active = 1;
    Sprites(50).Hostile = 1;
    EXPECT_EQ(0, IsRoomCleared());
    Sprites(50).Active = 0;
    Specials(1).Active = 1;
    Projectiles(1).Active = 1;
    EXPECT_EQ(1, IsRoomCleared());
    CurrentZone.ZoneType = 3;  // never cleared
    EXPECT_EQ(0, IsRoomCleared());
}

TEST_F(ClearedTest, HeroIsInThePlayfieldOnlyClearOfItsEdges) {
    Game.FieldLeft = 0;
    Game.FieldRight = 1024;
    Game.FieldTop = 200;
    Game.FieldBottom = 768;
    Player.SpriteSize = 23;
    struct Case {
        float x, y;
        float inside;
    };
    // With a size of 23 the hero must lie strictly inside the edges pulled in by 23: x between 23
    // and 1001, y between 223 and 745. So 24 and 1000.5 are inside, while 23, 1001, 223 and 745
    // are not.
    for (const Case c : {Case{512, 480, 1}, Case{23, 480, 0}, Case{24, 480, 1}, Case{1001, 480, 0},
                         Case{1000.5f, 480, 1}, Case{512, 223, 0}, Case{512, 223.5f, 1}, Case{512, 745, 0}}) {
        Player.XPos = c.x;
        Player.YPos = c.y;
        EXPECT_EQ(c.inside, IsPlayerInPlayfield()) << c.x << "," << c.y;
    }
}

TEST(ZoneBaseNameTest, StripsBlanksFolderAndExtensionInPlace) {
    struct Case {
        std::string path, bare;
    };
    // The ".qlz" extension is dropped case by case: "L9.QLZ" keeps its extension. "World\" is
    // dropped but "world\" is kept.
    for (const Case& c : {Case{"World\\Start32.qlz", "Start32"}, Case{"  World\\L1.qlz  ", "L1"},
                          Case{"Start32", "Start32"}, Case{"World\\", ""}, Case{"world\\L3.qlz", "world\\L3"},
                          Case{"L9.QLZ", "L9.QLZ"}}) {
        std::string path = c.path;
        EXPECT_EQ(c.bare, ZoneBaseName(path)) << c.path;
        // The argument itself is changed to the bare name, as well as being returned.
        EXPECT_EQ(c.bare, path) << c.path;
    }
}
