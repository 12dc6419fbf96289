// The hero's body in the collision image, his walk animation and the two
// probe points, read back pixel by pixel on the headless back end.
#include <string>

#include "core/Frame.h"
#include "core/Global.h"
#include "core/layers_fixture.h"
#include "objects/player/Kovi.h"

namespace {

class HeroBodyTest : public LayersTest {
protected:
    void SetUp() override {
        LayersTest::SetUp();
        Player.XPos = 500;
        Player.YPos = 500;
        ClearLayer(CollisionImage);
    }
    static Colour Hero(int side) { return ColorRgb(0, 254, side); }
};

// With the new-game size the square reaches 21 pixels from the centre and the
// facing band covers the outer 11.5 to 21 pixels on the facing side.
struct SideCase {
    int direction;
    int dx, dy;  // from the centre
    int side;    // blue part read there
};

TEST_F(HeroBodyTest, TheSquareIsCutIntoFourSidesAndTheBandMarksTheFront) {
    const SideCase cases[] = {
        // facing south: the four triangles away from the band
        {3, 0, -15, 1}, {3, 15, 0, 2}, {3, 0, 8, 3}, {3, -15, 0, 4},
        {3, 0, -21, 1}, {3, 21, -21, 1}, {3, -21, 21, 3},  // outline and diagonals carry the top, under the band the front
        // the band covers the corners of its side over the whole width
        {1, 19, -19, 1}, {1, -19, -13, 1}, {1, 19, -8, 2},
        {2, 19, -19, 2}, {2, 13, 19, 2}, {2, 8, -19, 1},
        {3, 19, 19, 3}, {3, -19, 13, 3}, {3, -19, 8, 4},
        {4, -19, 19, 4}, {4, -13, -19, 4}, {4, -8, 19, 3},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE("facing " + std::to_string(c.direction) + " at " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy));
        ClearLayer(CollisionImage);
        Player.Direction = static_cast<int16>(c.direction);
        DrawPlayer();
        EXPECT_EQ(Hero(c.side), Collision(500 + c.dx, 500 + c.dy));
        EXPECT_EQ(CollisionImage, ImageGetDest());
    }
}

TEST_F(HeroBodyTest, NothingIsPaintedBeyondTheSquare) {
    DrawPlayer();
    for (auto [x, y] : {std::pair{522, 500}, {478, 500}, {500, 478}, {500, 522}, {522, 522}})
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(x, y)) << x << "," << y;
}

TEST_F(HeroBodyTest, AtADebugLevelTheOutlineAndDiagonalsReadFree) {
    Player.Direction = 3;
    Game.DebugLevel = 1;
    DrawPlayer();
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(500, 479)) << "top edge";
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(490, 490)) << "diagonal";
    EXPECT_EQ(Hero(1), Collision(500, 485));
    EXPECT_EQ(Hero(3), Collision(500, 521)) << "the band is painted after the lines";
}

TEST_F(HeroBodyTest, TheAttackBoxCoversTheWidenedBoxAndStopsTheAnimation) {
    Player.PrimaryAttacking = 1;
    Player.Direction = 1;
    Player.WidthMod = 8;
    Player.AnimationEnabled = 1;
    Player.AnimationDelay = 8;  // would switch the frame
    DrawPlayer();
    EXPECT_EQ(Hero(1), Collision(500 - 31, 500 - 23));
    EXPECT_EQ(Hero(1), Collision(500 + 31, 500 + 23));
    EXPECT_EQ(Hero(1), Collision(500, 500));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(500 + 32, 500));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(500, 500 + 24));
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(8, float{Player.AnimationDelay});

    // Both probe points then lie on the box's edge: he reads himself.
    Colour c1 = 1, c2 = 1;
    ProbeAhead(c1, c2);
    EXPECT_EQ(Hero(1), c1);
    EXPECT_EQ(Hero(1), c2);
}

struct WalkCase {
    float delay;
    int enabled, frame;
    float wantDelay;
    int wantFrame;
};

TEST_F(HeroBodyTest, TheWalkFrameSwitchesWhenTheDelayReachesItsMaximum) {
    const WalkCase cases[] = {
        {0, 1, 1, 1, 1},  // walking counts up
        {7, 1, 2, 8, 2},
        {8, 1, 1, 0, 2},  // at MaxDelay the frame switches
        {8, 1, 2, 0, 1},
        {3, 0, 1, 3, 1},  // standing keeps the frame
        {8, 0, 2, 0, 1},  // after a turn it switches once even standing
        {12, 0, 1, 0, 2},
    };
    for (const WalkCase& c : cases) {
        Player.AnimationDelay = c.delay;
        Player.AnimationEnabled = static_cast<int16>(c.enabled);
        Player.Frame = static_cast<int16>(c.frame);
        DrawPlayer();
        EXPECT_EQ(c.wantDelay, float{Player.AnimationDelay}) << c.delay;
        EXPECT_EQ(c.wantFrame, Player.Frame) << c.delay;
    }
}

TEST_F(HeroBodyTest, HeldByABlobOrOnTheRaftHeHasNoBodyButStillAnimates) {
    for (int held : {0, 1}) {
        ClearLayer(CollisionImage);
        Player.GulporumLocked = static_cast<int16>(held ? 4 : 0);
        Player.OnRaft = static_cast<int16>(held ? 0 : 1);
        Player.AnimationDelay = 8;
        Player.Frame = 1;
        DrawPlayer();
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(500, 485)) << held;
        EXPECT_EQ(2, Player.Frame) << held;
    }
}

TEST_F(HeroBodyTest, ASquareTooSmallForItsFillsPaintsOnlyItsLines) {
    Player.SpriteSize = 5;  // a = 3: the fills would start outside the square
    DrawPlayer();
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(100, 300)) << "no fill ran over the page";
    EXPECT_EQ(Hero(1), Collision(497, 497));
}

// The two probe points: SpriteSize ahead of the centre, CheckOffset in from
// the corners of the leading edge.
struct ProbeCase {
    int direction;
    int x1, y1, x2, y2;
};

TEST_F(HeroBodyTest, TheProbesReadTheTwoPointsOfTheLeadingEdge) {
    const ProbeCase cases[] = {
        {1, 483, 477, 517, 477},
        {2, 523, 483, 523, 517},
        {3, 483, 523, 517, 523},
        {4, 477, 483, 477, 517},
    };
    for (const ProbeCase& c : cases) {
        ClearLayer(CollisionImage);
        ImageSetDest(CollisionImage);
        DrawPixel(c.x1, c.y1, ColorRgb(50, 20, 7));
        DrawPixel(c.x2, c.y2, ColorRgb(60, 0, 9));
        Player.Direction = static_cast<int16>(c.direction);
        Colour c1 = 0, c2 = 0;
        ProbeAhead(c1, c2);
        EXPECT_EQ(ColorRgb(50, 20, 7), c1) << c.direction;
        EXPECT_EQ(ColorRgb(60, 0, 9), c2) << c.direction;
        EXPECT_EQ(CollisionImage, ImageGetSource());
    }
}

TEST_F(HeroBodyTest, AWalkingHeroNeverReadsHisOwnBody) {
    for (int d = 1; d <= 4; ++d) {
        ClearLayer(CollisionImage);
        Player.Direction = static_cast<int16>(d);
        DrawPlayer();
        Colour c1 = 1, c2 = 1;
        ProbeAhead(c1, c2);
        EXPECT_EQ(ColorRgb(0, 0, 0), c1) << d;
        EXPECT_EQ(ColorRgb(0, 0, 0), c2) << d;
    }
}

TEST_F(HeroBodyTest, APointOffThePageReadsAsWallAndNamesNoSlot) {
    Player.XPos = 10;  // the west probes lie at x -13
    Player.Direction = 4;
    Colour c1 = 0, c2 = 0;
    ProbeAhead(c1, c2);
    EXPECT_EQ(ColorRgb(20, 0, 20), c1);
    EXPECT_EQ(ColorRgb(20, 0, 20), c2);
}

TEST_F(HeroBodyTest, ADirectionOutsideOneToFourLeavesTheColours) {
    Player.Direction = 0;
    Colour c1 = 123, c2 = 456;
    ProbeAhead(c1, c2);
    EXPECT_EQ(123u, c1);
    EXPECT_EQ(456u, c2);
}

}  // namespace
