// Where the hero can stand, the nearest such spot, and the movers that use
// them: the throw-back beside a wall at the page's edge, a placement in a
// wall, and a blast that keeps touching a rider the raft carries on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Collide.h"
#include "core/Global.h"
#include "hero_fixture.h"
#include "objects/player/Footing.h"
#include "objects/player/Hurt.h"
#include "objects/player/Kovi.h"

namespace {

const Colour kFootingWater = ColorRgb(Collide::Water, 0, 20);

class FootingTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Paint(0, 0, 1023, 767, ColorRgb(0, 0, 0));
    }
    static void Paint(int x1, int y1, int x2, int y2, Colour c) { Box(CollisionImage, x1, y1, x2, y2, c); }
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
        Paint(0, 0, 1023, 767, ColorRgb(0, 0, 0));
        if (c.wallX2 >= 0) Paint(c.wallX1, c.wallY1, c.wallX2, c.wallY2, c.wall);
        EXPECT_EQ(c.stands, HeroStandsAt(c.x, c.y));
        EXPECT_EQ(c.stands, Footing().StandsAt(c.x, c.y)) << "the page read once says the same";
    }
}

TEST_F(FootingTest, TheNearestSpotIsOnThePageAndOutOfTheWallTheShortWay) {
    struct Case {
        const char* what;
        float x, y;
        float wantX, wantY;
    };
    // Trees along the page's west edge (x 0..45), and a block from x 400 to 600.
    Paint(0, 200, 45, 767, kWall);
    Paint(400, 400, 600, 560, kWall);
    const Case cases[] = {
        {"in the edge's trees: out east, never off the page", 16, 480, 63, 480},
        {"off the page beyond them", -4, 480, 63, 480},
        {"in the block, nearer its west face", 450, 480, 382, 480},
        {"in the block, nearer its south face", 520, 540, 520, 578},
        {"in the status bar", 500, 100, 500, 223},
        {"standing already", 300, 300, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<HeroSpot> spot = NearestStanding(c.x, c.y);
        ASSERT_TRUE(spot.has_value());
        EXPECT_EQ(c.wantX, spot->x);
        EXPECT_EQ(c.wantY, spot->y);
    }
    Paint(0, 0, 1023, 767, kWall);
    EXPECT_FALSE(NearestStanding(500, 480).has_value()) << "a page of wall has none";
    Player.XPos = 500;
    EXPECT_FALSE(SettleHero());
    EXPECT_EQ(500, Player.XPos) << "left where he was";
}

// The push out judges one point beyond each side of his box: with the edge's
// trees on one side and the page's edge on the other it pushed him off the
// page, where every probe reads wall, and he drifted on for good.
TEST_F(FootingTest, AThrowIntoTheEdgesTreesEndsOnGroundOnThePage) {
    Paint(0, 200, 45, 767, kWall);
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

// Inside the edge's trees and facing them, his probes read wall in every
// pass: the step back carried him on west off the page, where every probe
// reads wall too, for good. He goes to the nearest ground instead.
TEST_F(FootingTest, AHeroInsideTheEdgesTreesFacingThemIsNotSteppedOffThePage) {
    Paint(0, 200, 45, 767, kWall);
    Player.XPos = 16;
    Player.YPos = 480;
    Player.Direction = kEast;
    for (int pass = 0; pass < 10; ++pass) HandlePlayerContact();
    EXPECT_EQ(63, Player.XPos);
    EXPECT_TRUE(HeroStandsAt(Player.XPos, Player.YPos));
}

// Put in a wall (an arrival, a placement), he is brought out at his next
// contact pass, once asked; a hero left alone is not moved.
TEST_F(FootingTest, AHeroPutInAWallIsBroughtOutAtHisNextContactPass) {
    Paint(495, 400, 505, 560, kWall);  // a post under his middle, between his probes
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
