// Where the hero can stand, the nearest such spot, and the movers that use
// them: the throw-back beside a wall at the page's edge, a placement in a
// wall, the step back, a raft ride's end, and a blast that keeps touching a
// rider the raft carries on. The ground is the zone's: its tiles and its
// fixed objects, never what the hero or a sprite painted over them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/TerrainFooting.h"
#include "core/Update.h"
#include "hero_fixture.h"
#include "objects/player/Body.h"
#include "objects/player/Footing.h"
#include "objects/player/Hurt.h"
#include "objects/player/Kovi.h"
#include "objects/player/Raft.h"

namespace {

const Colour kFootingWater = ColorRgb(Collide::Water, 0, 20);
constexpr int kTreeCell = 80 + 40;   // an overworld tile no rule names: a wall
constexpr int kLakeCell = 80 + 4;    // dungeon water

class FootingTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Paint(0, 0, 1023, 767, ColorRgb(0, 0, 0));
    }
    static void Paint(int x1, int y1, int x2, int y2, Colour c) { Box(CollisionImage, x1, y1, x2, y2, c); }
    // A fixed object's wall (a block, a barrier): in the collision image and the footing.
    static void Fixed(int x1, int y1, int x2, int y2, Colour c = kWall) { PaintFixedBox(x1, y1, x2, y2, c); }
    // Tiles of trees over cells (col1, row1) .. (col2, row2), painted as a pass paints them.
    static void Trees(int col1, int row1, int col2, int row2, int cell = kTreeCell) {
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col) SpawnMatrix(col, row) = static_cast<int16>(cell);
        DrawTileCollision();
        DrawTriggerCollision();
    }
};

// His probes span 17 pixels to either side of his centre across his way: that
// square must hold no wall or water; his box (23 either way) must lie on the
// page below the status bar.
TEST_F(FootingTest, HeStandsWhereNoWallOrWaterLiesUnderHisMiddleAndHisBoxIsOnThePage) {
    struct Case {
        const char* what;
        int wallX1, wallY1, wallX2, wallY2;
        Colour wall;
        float x, y;
        bool stands;
    };
    const Case cases[] = {
        {"open ground", 0, 0, -1, -1, kWall, 500, 480, true},
        {"a wall under his middle", 510, 470, 560, 490, kWall, 500, 480, false},
        {"a wall just past his middle's edge", 518, 400, 560, 560, kWall, 500, 480, true},
        {"a wall at his middle's edge", 517, 400, 560, 560, kWall, 500, 480, false},
        {"water under his middle", 400, 400, 490, 560, kFootingWater, 500, 480, false},
        {"a wall only under his box's corner", 518, 498, 560, 560, kWall, 500, 480, true},
        {"his box over the page's west edge", 0, 0, -1, -1, kWall, 22, 480, false},
        {"his box at the page's west edge", 0, 0, -1, -1, kWall, 23, 480, true},
        {"his box over the page's east edge", 0, 0, -1, -1, kWall, 1001, 480, false},
        {"his box at the page's south edge", 0, 0, -1, -1, kWall, 500, 744, true},
        {"his box over the page's south edge", 0, 0, -1, -1, kWall, 500, 745, false},
        {"his box in the status bar", 0, 0, -1, -1, kWall, 500, 222, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetFixedBoxes();
        if (c.wallX2 >= 0) Fixed(c.wallX1, c.wallY1, c.wallX2, c.wallY2, c.wall);
        EXPECT_EQ(c.stands, HeroStandsAt(c.x, c.y));
    }
}

// The trees of the south edge, under the hero's body, his sword and an enemy:
// the collision image reads them as the hero and the enemy, the zone as
// trees. He cannot stand there, and no exit band leads out beside them
// however much of their inner edge he covers.
TEST_F(FootingTest, WhatIsPaintedOverTheTreesIsNoGroundAndOpensNoExit) {
    CurrentZone.ExitSouth = "Vale44";
    Trees(10, 13, 12, 13);  // x 413 .. 551 from y 751
    Player.XPos = 480;
    Player.YPos = 740;
    Player.Direction = kSouth;
    for (int attacking : {0, 1}) {
        SCOPED_TRACE(attacking);
        Trees(10, 13, 12, 13);
        Player.PrimaryAttacking = static_cast<int16>(attacking);
        DrawPlayer();
        Paint(530, 745, 560, 767, ColorRgb(Collide::Enemy, 0, 3));  // an enemy over the trees
        ASSERT_EQ(Collide::Free, ColorRed(Collision(480, 757))) << "his body covers the band's inner line";
        EXPECT_FALSE(HeroStandsAt(480, 740));
        DrawDoorCollision();
        for (int x = 413; x <= 551; ++x)
            ASSERT_NE(Collide::Exit, ColorRed(Collision(x, 762))) << "a band beside the trees at x " << x;
        EXPECT_EQ(Collide::Exit, ColorRed(Collision(300, 762))) << "the open edge leads out";
        EXPECT_EQ(Collide::Exit, ColorRed(Collision(600, 762)));
    }
}

TEST_F(FootingTest, TheNearestSpotIsOnThePageAndOutOfTheWallTheShortWay) {
    struct Case {
        const char* what;
        float x, y;
        float wantX, wantY;
    };
    // Trees along the page's west edge (the first column, x 0..45), and a block from x 400 to 600.
    Trees(1, 1, 1, 13);
    Fixed(400, 400, 600, 560);
    const Case cases[] = {
        {"in the edge's trees: out east, never off the page", 16, 480, 63, 480},
        {"off the page beyond them", -4, 480, 63, 480},
        {"in the block, nearer its west face", 450, 480, 382, 480},
        {"in the block, nearer its south face", 520, 540, 520, 578},
        {"in the status bar", 500, 100, 500, 223},
        {"standing already", 300, 300, 300, 300},
        {"a step off a pixel: the nearer, west first", 590.5f, 480, 618, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<HeroSpot> spot = NearestStanding(c.x, c.y);
        ASSERT_TRUE(spot.has_value());
        EXPECT_EQ(c.wantX, spot->x);
        EXPECT_EQ(c.wantY, spot->y);
    }
    Fixed(0, 0, 1023, 767);
    EXPECT_FALSE(NearestStanding(500, 480).has_value()) << "a page of wall has none";
    Player.XPos = 500;
    EXPECT_FALSE(SettleHero());
    EXPECT_EQ(500, Player.XPos) << "left where he was";
}

// The push out judges one point beyond each side of his box: with the edge's
// trees on one side and the page's edge on the other it pushed him off the
// page, where every probe reads wall, and he drifted on for good.
TEST_F(FootingTest, AThrowIntoTheEdgesTreesEndsOnGroundOnThePage) {
    Trees(1, 1, 1, 13);
    for (float startX : {40.0f, 60.0f, 70.0f}) {
        SCOPED_TRACE(startX);
        Player.XPos = startX;
        Player.YPos = 480;
        Player.Direction = kEast;
        Player.IsHurt = 1;
        Player.ThrowbackDirection = kWest;
        for (int pass = 0; pass < 11; ++pass) {
            HurtPlayer();
            EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos)) << "pass " << pass << " at " << Player.XPos;
        }
        EXPECT_EQ(0, Player.IsHurt);
        EXPECT_GE(Player.XPos, 63);
        EXPECT_LE(Player.XPos, 70);
    }
}

// Where the push out leaves him unable to stand, he goes to the ground
// nearest to where the throw put him: here a ledge the push out moved him
// away from, onto a post. From the post the nearest ground lies further west.
TEST_F(FootingTest, AThrowThatCannotStandIsSettledFromWhereTheThrowPutHim) {
    Fixed(505, 455, 600, 470);  // a ledge east of his way north; its west face stops the push out
    Fixed(460, 470, 470, 476);  // a post under his middle once pushed out of the ledge
    Player.XPos = 500;
    Player.YPos = 480;
    Player.Direction = kSouth;
    Player.IsHurt = 0.1f;
    Player.ThrowbackDirection = kNorth;
    HurtPlayer();  // thrown 16 north to (500, 464), pushed west to 480, onto the post
    EXPECT_EQ(487, Player.XPos) << "from (480, 464) the nearest ground is (480, 452)";
    EXPECT_EQ(452, Player.YPos);
    EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos));
}

// Inside the edge's trees and facing them, his probes read wall in every
// pass: the step back carried him on west off the page, where every probe
// reads wall too, for good. He goes to the nearest ground instead.
TEST_F(FootingTest, AHeroInsideTheEdgesTreesFacingThemIsNotSteppedOffThePage) {
    Trees(1, 1, 1, 13);
    Player.XPos = 16;
    Player.YPos = 480;
    Player.Direction = kEast;
    for (int pass = 0; pass < 10; ++pass) HandlePlayerContact();
    EXPECT_EQ(63, Player.XPos);
    EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos));
}

// Standing still in a passage narrower than his box, a wall his probes reach
// ahead stepped him back every pass, into the wall behind him: out through a
// screen's edge of trees, where walking that way stopped him. A step back is
// taken only where walking back would be; a step he took into a wall is
// still taken back.
TEST_F(FootingTest, TheStepBackNeverCarriesHimWhereWalkingBackWouldNot) {
    Trees(1, 1, 9, 11);     // to the north-west of him, down to y 705
    Trees(1, 13, 23, 13);  // the south edge, from y 751
    Player.XPos = 430;
    Player.YPos = 724;  // as far south as walking takes him: his probes 23 ahead reach 747
    Player.Direction = kNorth;
    for (int pass = 0; pass < 10; ++pass) {
        Trees(1, 13, 23, 13);
        DrawPlayer();
        HandlePlayerContact();
        ASSERT_EQ(724, Player.YPos) << "pass " << pass << ": standing, not stepped back south";
    }
    HandleAction("North");  // a step into the trees is taken back
    DrawPlayer();
    HandlePlayerContact();
    EXPECT_EQ(724, Player.YPos);
    Player.Direction = kSouth;
    HandleAction("South");  // and walking south is stopped where it was
    DrawPlayer();
    HandlePlayerContact();
    EXPECT_EQ(724, Player.YPos);
}

// Put in a wall (an arrival, a placement), he is brought out at his next
// contact pass, once asked; a hero left alone is not moved.
TEST_F(FootingTest, AHeroPutInAWallIsBroughtOutAtHisNextContactPass) {
    Fixed(495, 400, 505, 560);  // a post under his middle, between his probes
    Player.XPos = 500;
    Player.YPos = 480;
    Player.Direction = kSouth;
    HandlePlayerContact();
    EXPECT_EQ(500, Player.XPos) << "not asked: his probes read nothing";
    SettleHeroWhenPainted();
    HandlePlayerContact();
    EXPECT_EQ(477, Player.XPos) << "the nearer side, west first";
    EXPECT_EQ(480, Player.YPos);
    HandlePlayerContact();
    EXPECT_EQ(477, Player.XPos) << "asked once";
}

// A rider glides over water, where he cannot stand: a wall the raft meets
// steps him back on the water, as ever, and never lifts him to the bank.
// The ride ended off its course (he died on it, or it carried him into
// another zone) leaves him on ground at once.
TEST_F(FootingTest, TheRaftKeepsARiderOnTheWaterAndAnEndOffItsCourseBringsHimOff) {
    DungeonRoom();
    for (int col = 1; col <= 12; ++col)
        for (int row = 1; row <= 7; ++row) SpawnMatrix(col, row) = static_cast<int16>(col >= 4 && col <= 8 ? kLakeCell : 0);
    DrawTileCollision();
    Player.XPos = 400;
    Player.YPos = 480;
    Player.Direction = kEast;
    Player.OnRaft = 1;
    Handling.ride = RaftCourse{kEast, Game.ZoneName, 200, 480, 800, 480};
    ASSERT_FALSE(HeroStandsAt(400, 480));
    Fixed(420, 400, 440, 560);  // a wall across his way, under his probes
    HandlePlayerContact();
    EXPECT_EQ(396, Player.XPos) << "stepped back on the water";
    EXPECT_EQ(1, Player.OnRaft);

    for (const char* end : {"death", "another zone"}) {
        SCOPED_TRACE(end);
        ForgetFixedBoxes();
        Player.XPos = 400;
        Player.YPos = 480;
        Player.OnRaft = 1;
        Handling.ride = RaftCourse{kEast, end[0] == 'd' ? Game.ZoneName : FixedText<8>("Far"), 200, 480, 800, 480};
        EndRide();
        EXPECT_EQ(0, Player.OnRaft);
        EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos)) << "at " << Player.XPos << "," << Player.YPos;
    }
}

// One blast is one hit: a rider the raft carries on is not thrown, his hurt
// ends at once, and a blast that waited only for a running hurt landed again
// in every pass it touched him. A new blast hurts him again.
TEST_F(FootingTest, ABlastHurtsARaftRiderOnce) {
    constexpr int kSlot = 7;
    Special& smoke = Specials(kSlot);
    smoke = Special{};
    smoke.Active = 1;
    smoke.Damage = 2;
    const Colour blast = ColorRgb(Collide::Blast, 0, kSlot);
    Player.OnRaft = 1;
    Player.Direction = kEast;
    Player.Health = 12;
    Paint(520, 400, 560, 560, blast);  // under his east probes
    for (int pass = 0; pass < 7; ++pass) HandlePlayerContact();
    EXPECT_FLOAT_EQ(10, Player.Health) << "one hit in seven passes";

    smoke.Active = 0;  // the cloud is gone
    HandlePlayerContact();
    smoke.Active = 1;  // and another takes its slot
    for (int pass = 0; pass < 3; ++pass) HandlePlayerContact();
    EXPECT_FLOAT_EQ(8, Player.Health) << "the new blast's one hit";
}

}  // namespace
