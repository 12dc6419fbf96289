// The random walk, the direction choice and the unsticking, on small fixture
// collision images.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Names.h"
#include "sprites/Wander.h"
#include "sprites/sprites_fixture.h"

namespace {

class WanderTest : public SpritesTest {
protected:
    static constexpr float kX = 500, kY = 400;
    static constexpr int kSize = 10;

    // A wall pixel-block in each listed direction, just where PickDirection
    // looks (two half sizes ahead of the centre).
    static void WallAhead(int direction) {
        const Colour wall = ColorRgb(20, 0, 20);
        const int x = static_cast<int>(kX), y = static_cast<int>(kY), s = kSize;
        switch (direction) {
            case 1: Paint(x - s, y - 2 * s, x + s, y - 2 * s, wall); break;
            case 2: Paint(x + 2 * s, y - s, x + 2 * s, y + s, wall); break;
            case 3: Paint(x - s, y + 2 * s, x + s, y + 2 * s, wall); break;
            case 4: Paint(x - 2 * s, y - s, x - 2 * s, y + s, wall); break;
        }
    }
    static Sprite& Walker(int direction = 1) { return PutSprite(3, "Rope ", kX, kY, kSize, direction); }
};

TEST_F(WanderTest, IsBlockedTakesWallsStatuesAndWaterOnly) {
    struct Case {
        Colour colour;
        float blocked;
    } cases[] = {
        {ColorRgb(20, 0, 20), 1},    {ColorRgb(20, 10, 3), 1},  {ColorRgb(30, 4, 7), 1},
        {ColorRgb(130, 0, 20), 1},   {ColorRgb(0, 0, 0), 0},    {ColorRgb(0, 254, 2), 0},
        {ColorRgb(254, 1, 5), 0},    {ColorRgb(10, 0, 1), 0},   {ColorRgb(40, 0, 200), 0},
        {0xFFFFFFFFu, 0},  // a read outside the image
    };
    for (const Case& c : cases) EXPECT_EQ(IsBlocked(c.colour), c.blocked) << std::hex << c.colour;
}

// Whatever the draw, the clockwise turns end on the one open way, the present
// direction included.
TEST_F(WanderTest, FourWayWalkerTurnsClockwiseToTheOnlyOpenWay) {
    for (int open = 1; open <= 4; ++open) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        for (int d = 1; d <= 4; ++d)
            if (d != open) WallAhead(d);
        for (int seed = 1; seed <= 20; ++seed) {
            RandomSeed(seed);
            Sprite& s = Walker(open == 4 ? 4 : 1);
            EXPECT_EQ(PickDirection(3, 4), open) << "open " << open << " seed " << seed;
            EXPECT_EQ(s.XPos, kX);  // nothing to unstick
        }
    }
}

TEST_F(WanderTest, DrawNeverGivesThePresentDirection) {
    for (const float count : {4.0f, 8.0f}) {
        std::set<int> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            RandomSeed(seed);
            Walker(2);
            const int d = static_cast<int>(PickDirection(3, count));
            EXPECT_NE(d, 2);
            EXPECT_GE(d, 1);
            EXPECT_LE(d, count);
            seen.insert(d);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(count) - 1);
    }
}

// Boxed in on four sides, a walker stands still for the walk, facing as it
// was, and tries again when the walk is over: no game-ending error.
TEST_F(WanderTest, WalledInOnAllSidesStandsForTheWalk) {
    for (int d = 1; d <= 4; ++d) WallAhead(d);
    Sprite& s = Walker(2);
    EXPECT_EQ(PickDirection(3, 4), kWalledIn);
    s.Speed = 2;
    s.Counter = s.MaxCount = 0;
    WanderSprite(4, 3, 10, 20, 0);
    EXPECT_EQ(s.Direction, 2);
    EXPECT_EQ(s.MoveX, 0);
    EXPECT_EQ(s.MoveY, 0);
    EXPECT_EQ(s.XPos, kX);
    EXPECT_EQ(s.YPos, kY);
    EXPECT_GE(s.MaxCount, 20);
    // Once a way opens, the next walk takes it.
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    WallAhead(1);
    WallAhead(3);
    WallAhead(4);
    s.Counter = s.MaxCount;
    s.Direction = 1;
    WanderSprite(4, 3, 10, 20, 0);
    EXPECT_EQ(s.Direction, 2);
    EXPECT_EQ(s.XPos, kX + 2);
}

// Round a screen as large as the page lies its wall off the page: a way whose
// probes fall there is blocked, so a walker by the bottom or the right edge
// never heads into the last cells' walls. Where the page goes on past the
// field, as above a screen, the painted image decides: here free floor.
TEST_F(WanderTest, AWayOffThePageBeyondTheFieldIsBlocked) {
    const struct {
        float x, y;
        int facing, edgeWay, taken;
    } cases[] = {
        {kX, 755, kWest, kSouth, kWest},    // probes at y 775: off the page
        {1010, kY, kNorth, kEast, kSouth},  // probes at x 1030
        {12, kY, kEast, kWest, kNorth},     // probes at x -8
        {kX, 205, kSouth, kNorth, kNorth},  // probes at y 185: on the page, free
    };
    for (const auto& c : cases) {
        int drawn = 0;
        for (int seed = 1; seed <= 40; ++seed) {
            RandomSeed(seed);
            if (RandomRange(4, 1, c.facing) != c.edgeWay) continue;
            ++drawn;
            RandomSeed(seed);
            PutSprite(3, "Rope ", c.x, c.y, kSize, c.facing);
            EXPECT_EQ(PickDirection(3, 4), c.taken) << c.x << ", " << c.y;
        }
        EXPECT_GT(drawn, 0);
    }
}

// The probes of the leading edge see a wall only once the step is in it, and
// a step across the facing not at all: a step that takes the body into a
// wall is taken back and ends the walk. A flyer passes over.
TEST_F(WanderTest, AStepIntoAWallIsTakenBack) {
    const Colour wall = ColorRgb(20, 0, 20);
    const struct {
        const char* what;
        int facing;
        float moveX, moveY;
        int x1, y1, x2, y2;
        int flying;
        float charge;
        float x, y;  // where it stands after the step
    } cases[] = {
        {"walking north into a wall", kNorth, 0, -2, 0, 0, 1023, 389, 0, 0, kX, kY},
        {"rushing south at the hero", kSouth, 0, 2, 0, 413, 1023, 767, 0, 2, kX, kY},
        {"bobbing up under a wall behind it", kEast, 2, -5, 0, 0, 495, 386, 0, 0, kX, kY},
        {"flying over", kNorth, 0, -2, 0, 0, 1023, 389, 1, 0, kX, kY - 2},
        {"stopping short of it", kNorth, 0, -2, 0, 0, 1023, 387, 0, 0, kX, kY - 2},
    };
    for (const auto& c : cases) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Paint(c.x1, c.y1, c.x2, c.y2, wall);
        Sprite& s = Walker(c.facing);
        s.Speed = 2;
        s.MoveX = c.moveX;
        s.MoveY = c.moveY;
        s.Counter = 0;
        s.MaxCount = 100;
        s.Flying = static_cast<int16>(c.flying);
        Player.XPos = kX;
        Player.YPos = kY + 300;  // in line below
        WanderSprite(4, 3, 10, 10, c.charge);
        EXPECT_EQ(s.XPos, c.x) << c.what;
        EXPECT_EQ(s.YPos, c.y) << c.what;
        const bool stopped = c.x == kX && c.y == kY;
        EXPECT_EQ(s.Counter == s.MaxCount, stopped) << c.what;
        EXPECT_EQ(s.Attacking, 0) << c.what;
    }
}

TEST_F(WanderTest, TakenAsDrawnSkipsProbingAndUnsticking) {
    for (int d = 1; d <= 4; ++d) WallAhead(d);
    Paint(0, 0, 1023, 767, ColorRgb(20, 0, 20));  // even the sprite's own box is wall
    Sprite& s = Walker(1);
    s.ProbeTurns = 1;
    const float d = PickDirection(3, 4);
    EXPECT_NE(d, 1);
    EXPECT_EQ(s.XPos, kX);
    EXPECT_EQ(s.YPos, kY);
    // An eight-way walker never probes either.
    s.ProbeTurns = 0;
    EXPECT_GE(PickDirection(3, 8), 1);
}

// A body in a wall goes to the nearest place where its corners are clear: first
// the way away from its blocked front corners (right of the left one, left of
// the right one), then the others. A wall block over the north-west corner
// (480..491, 380..391) is left two pixels east or south.
TEST_F(WanderTest, UnstickFreesTheBodyTheWayAwayFromItsBlockedFrontCornerFirst) {
    const struct {
        int facing;
        float x, y;
    } cases[] = {
        {kNorth, kX + 2, kY},  // front-left corner blocked: to the right, east
        {kWest, kX, kY + 2},   // front-right corner blocked: to the left, south
        {kSouth, kX + 2, kY},  // front corners clear, the back one not: the first clear way
    };
    for (const auto& c : cases) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Paint(480, 380, 491, 391, ColorRgb(20, 0, 20));
        Sprite& s = Walker(c.facing);
        UnstickSprite(3);
        EXPECT_EQ(s.XPos, c.x) << c.facing;
        EXPECT_EQ(s.YPos, c.y) << c.facing;
        EXPECT_EQ(s.Direction, c.facing);  // the facing is left for PickDirection
    }
}

// Where two ways free the body as soon, its own goes first: right of a blocked
// left corner, left of a blocked right one, back from both. Narrow posts over
// the front corners (x 489..491 and 509..511, y 386..391) free it two pixels
// east, west or south alike.
TEST_F(WanderTest, UnstickTakesItsOwnWayBeforeAnotherAsNear) {
    const struct {
        bool leftPost, rightPost;
        float x, y;
    } cases[] = {
        {true, false, kX + 2, kY},
        {false, true, kX - 2, kY},
        {true, true, kX, kY + 2},
    };
    for (const auto& c : cases) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        if (c.leftPost) Paint(489, 386, 491, 391, ColorRgb(20, 0, 20));
        if (c.rightPost) Paint(509, 386, 511, 391, ColorRgb(20, 0, 20));
        Sprite& s = Walker(kNorth);
        UnstickSprite(3);
        EXPECT_EQ(s.XPos, c.x) << c.leftPost << c.rightPost;
        EXPECT_EQ(s.YPos, c.y) << c.leftPost << c.rightPost;
    }
}

// A walker caught in a wall when its walk ends is freed before it chooses its
// next way, so that the probes ahead read from where its body is clear.
TEST_F(WanderTest, PickDirectionFreesTheBodyFirst) {
    Paint(0, 0, 1023, 391, ColorRgb(20, 0, 20));  // over its top two rows
    Sprite& s = Walker(kNorth);
    PickDirection(3, 4);
    EXPECT_EQ(s.XPos, kX);
    EXPECT_EQ(s.YPos, kY + 2);
}

// A body caught on two sides, the wall above and the one to the east each
// under a pixel row of its box, leaves both on the diagonal.
TEST_F(WanderTest, UnstickFreesACornerOnTheDiagonal) {
    Paint(0, 0, 1023, 390, ColorRgb(20, 0, 20));
    Paint(510, 0, 1023, 767, ColorRgb(20, 0, 20));
    Sprite& s = Walker(kEast);
    UnstickSprite(3);
    EXPECT_EQ(s.XPos, kX - 1);
    EXPECT_EQ(s.YPos, kY + 1);
}

// Southward until the body (y - 10) leaves a statue row over the whole top,
// but by no more than half its size (5): deeper in, it stays.
TEST_F(WanderTest, UnstickReversesOutOfAWallInFrontByAtMostHalfItsSize) {
    const struct {
        int wallBottom;
        float y;
    } cases[] = {{389, 400}, {390, 401}, {394, 405}, {395, 400}, {420, 400}};
    for (const auto& c : cases) {
        Paint(0, 0, 1023, 767, ColorRgb(0, 0, 0));
        Paint(0, 0, 1023, c.wallBottom, ColorRgb(30, 2, 2));
        Sprite& s = Walker(1);
        UnstickSprite(3);
        EXPECT_EQ(s.YPos, c.y) << c.wallBottom;
        EXPECT_EQ(s.XPos, kX) << c.wallBottom;
    }
}

TEST_F(WanderTest, UnstickThatNeverFreesLeavesTheSpriteWhereItStood) {
    Paint(0, 0, 1023, 767, ColorRgb(20, 0, 20));
    Sprite& s = PutSprite(7, "Rope ", 12, 400, kSize, 4);
    UnstickSprite(7);
    EXPECT_EQ(s.XPos, 12);
    EXPECT_EQ(s.YPos, 400);
}

TEST_F(WanderTest, NewWalkDrawsLengthPauseAndStep) {
    for (int seed = 1; seed <= 50; ++seed) {
        RandomSeed(seed);
        Sprite& s = Walker(1);
        s.Speed = 2;
        s.Counter = 5;
        s.MaxCount = 5;
        WanderSprite(4, 3, 10, 20, 0);
        EXPECT_EQ(s.Counter, 0);
        EXPECT_GE(s.MaxCount, 20);
        EXPECT_LE(s.MaxCount, 29);
        EXPECT_GE(s.Paused, 15);
        EXPECT_LE(s.Paused, 19);
        EXPECT_NE(s.Direction, 1);
        const float dx[] = {0, 0, 2, 0, -2}, dy[] = {0, -2, 0, 2, 0};
        EXPECT_EQ(s.MoveX, dx[s.Direction]);
        EXPECT_EQ(s.MoveY, dy[s.Direction]);
        EXPECT_EQ(s.XPos, kX + s.MoveX);
        EXPECT_EQ(s.YPos, kY + s.MoveY);
    }
}

// A diagonal keeps both steps at full speed and faces the next cardinal
// direction clockwise of its first component: 5 up-right faces north, 6
// down-right east, 7 down-left south, 8 up-left west.
TEST_F(WanderTest, EightWayDiagonalsFoldToCardinalFacings) {
    std::set<std::pair<int, std::pair<float, float>>> seen;
    for (int seed = 1; seed <= 300; ++seed) {
        RandomSeed(seed);
        Sprite& s = Walker(1);
        s.Speed = 3;
        WanderSprite(8, 3, 5, 5, 0);
        seen.insert({s.Direction, {s.MoveX, s.MoveY}});
    }
    const std::set<std::pair<int, std::pair<float, float>>> expected = {
        {2, {3, 0}}, {3, {0, 3}}, {4, {-3, 0}},                // 2, 3, 4 as drawn (1 is excluded)
        {1, {3, -3}}, {2, {3, 3}}, {3, {-3, 3}}, {4, {-3, -3}}, // 5, 6, 7, 8 folded
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(WanderTest, NoWalkLengthStillEnds) {
    Sprite& s = Walker(1);
    WanderSprite(4, 3, 0, 0, 0);
    EXPECT_EQ(s.MaxCount, 1);
}

TEST_F(WanderTest, StunHoldsStillAndCountsDownIn16Bits) {
    Sprite& s = Walker(1);
    s.MoveY = -2;
    s.Counter = 0;
    s.MaxCount = 1000;
    s.Stunned = 1;
    s.Attacking = 1;
    WanderSprite(4, 3, 10, 10, 0);
    EXPECT_EQ(s.Stunned, 0);
    EXPECT_EQ(s.Attacking, 0);
    EXPECT_EQ(s.YPos, kY);
    WanderSprite(4, 3, 10, 10, 0);
    EXPECT_EQ(s.YPos, kY - 2);

    // The clock's 65535 is -1 in 16 bits and lasts 65535 calls.
    s.Stunned = -1;
    for (int i = 0; i < 65534; ++i) WanderSprite(4, 3, 10, 10, 0);
    EXPECT_EQ(s.Stunned, 1);
    EXPECT_EQ(s.YPos, kY - 2);
    WanderSprite(4, 3, 10, 10, 0);
    EXPECT_EQ(s.Stunned, 0);
}

TEST_F(WanderTest, ChargerRushesWhileTheHeroIsInLineAhead) {
    Sprite& s = Walker(3);
    s.Speed = 2;
    s.Counter = 0;
    s.MaxCount = 100;
    s.MoveY = 2;
    Player.XPos = kX + 5;  // inside the width
    Player.YPos = kY + 200;
    WanderSprite(4, 3, 10, 10, 2);
    EXPECT_EQ(s.Attacking, 1);
    EXPECT_EQ(s.MoveY, 4);
    EXPECT_EQ(s.YPos, kY + 4);
    EXPECT_EQ(s.Counter, 1);
    WanderSprite(4, 3, 10, 10, 2);
    EXPECT_EQ(s.Counter, 1);  // no counting while charging
    Player.XPos = kX + 10;    // on the edge: not strictly inside
    WanderSprite(4, 3, 10, 10, 2);
    EXPECT_EQ(s.Attacking, 0);
    EXPECT_EQ(s.MoveY, 2);
    EXPECT_EQ(s.MoveX, 0);
}

TEST_F(WanderTest, ZuvornHeadTurnsAtTheEdgeOfItsNeckBox) {
    PutSprite(2, "ZuvoM", 512, 300, 46, 3);
    // Outside the box only a step further out turns: one heading back keeps on.
    struct Case {
        float x;
        float moveX;
        float turned;
    } cases[] = {{610, 1, -1}, {610, -1, -1}, {500, 1, 1}, {410, -1, 1}, {410, 1, 1}};
    for (const Case& c : cases) {
        Sprite& head = PutSprite(4, "ZuvoH", c.x, 300 + 100, 10, 2);
        head.Stage = 1;
        head.ControlLoc = 2;
        head.MoveX = c.moveX;
        head.Counter = 0;
        head.MaxCount = 50;
        head.Flying = 1;
        WanderSprite(8, 4, 10, 10, 0);
        EXPECT_EQ(head.MoveX, c.turned) << c.x << " " << c.moveX;
    }
    // Below the box (more than six hero half sizes under the body) it turns up.
    Sprite& head = PutSprite(4, "ZuvoH", 500, 300 + 150, 10, 2);
    head.Stage = 1;
    head.ControlLoc = 2;
    head.MoveY = 1;
    head.MaxCount = 50;
    WanderSprite(8, 4, 10, 10, 0);
    EXPECT_EQ(head.MoveY, -1);
    // A stale body slot does not steer it.
    Sprites(2).Active = 0;
    head.MoveY = 1;
    WanderSprite(8, 4, 10, 10, 0);
    EXPECT_EQ(head.MoveY, 1);
}

}  // namespace
