// The Echorin: its walk, its hop over walls, the margins that turn or end a
// hop, and a hurt flash in mid-air.
#include <cmath>

#include "core/Math.h"
#include "core/Objects.h"
#include "objects/enemies/Echorin.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "sprites/SpawnSprite.h"

namespace {

constexpr int kSlot = 4;
const Colour kEchorinPicture = ColorRgb(255, 160, 68);
const Colour kWallBand = ColorRgb(20, 0, 0);

// Overworld margins a hop keeps: the field's edge plus the half size and 5.
constexpr float kLeftMargin = 0 + kSize + 5, kRightMargin = 1023 - kSize - 5;
constexpr float kTopMargin = 200 + kSize + 5, kBottomMargin = 767 - kSize - 5;

class EchorinTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int f = 1; f <= 2; ++f) EchorinImages(f) = Solid(kEchorinPicture);
    }

    // An Echorin in the middle of a long leg, as the spawner starts it.
    static Sprite& Echorin(int direction, float x = kX, float y = kY) {
        Sprite& s = PutSprite(kSlot, "Echor", x, y, kSize, direction);
        s.Health = 10;
        s.Damage = 4;
        s.Speed = 2;
        s.MaxDelay = 10;
        s.Frame = 1;
        s.WalkRange = 100;
        s.WalkBase = 60;
        s.ProbeTurns = 1;
        s.Hostile = 1;
        s.MaxCount = 1000;
        s.Counter = 5;
        const float step[5][2] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        s.MoveX = step[direction][0] * s.Speed;
        s.MoveY = step[direction][1] * s.Speed;
        return s;
    }

    // Frames with a wall band from x 525 to 565 across the field, painted
    // anew each frame as the zone's walls are.
    static void WalledFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            Paint(525, 200, 565, 767, kWallBand);
            UpdateEchorin(kSlot);
        }
    }
};

// Spawned with its leg already over, the first frame starts a new one at
// once, in another direction than the one it was spawned with.
TEST_F(EchorinTest, TheFirstFrameStartsALeg) {
    for (int seed = 1; seed <= 8; ++seed) {
        RandomSeed(seed);
        SpawnSprite("Echor", kX, kY, 0, 0, 0, 0);
        Sprite& s = Sprites(1);
        ASSERT_EQ(s.Name, "Echor");
        const int spawned = s.Direction;
        Frames(UpdateEchorin, 1, 1);
        EXPECT_NE(s.Direction, spawned);
        EXPECT_GE(s.MaxCount, 60);
        EXPECT_LT(s.MaxCount, 160);
        EXPECT_EQ(s.Counter, 0);
        EXPECT_EQ(std::abs(s.XPos - kX) + std::abs(s.YPos - kY), 2) << "one step of the new leg";
        RemoveSprite(1);
    }
}

// Walking into a wall ends the leg, the step into it taken back; with an even
// chance, drawn once, it hops on. Otherwise the next frame turns it away.
TEST_F(EchorinTest, AWallEndsTheLegWithOneDrawForAHop) {
    bool hopped = false, turned = false;
    for (int seed = 1; seed <= 12; ++seed) {
        Sprite& s = Echorin(kEast);
        RandomSeed(seed);
        const bool hop = Chance(50) == 1;
        RandomSeed(seed);
        WalledFrames(1);
        EXPECT_EQ(s.XPos, kX);
        EXPECT_EQ(s.Counter, s.MaxCount) << "the wall ended the leg";
        EXPECT_EQ(s.Jumping, hop ? 1 : 0) << seed;
        if (hop) {
            hopped = true;
            continue;
        }
        turned = true;
        WalledFrames(1);
        EXPECT_NE(s.Direction, kEast);
    }
    EXPECT_TRUE(hopped);
    EXPECT_TRUE(turned);
}

// A hop passes over walls but never lands in one: where it would come down
// in a wall (or in the wall off a screen's edge) the drawn chance is spent
// and it walks on, turning next frame.
TEST_F(EchorinTest, AHopThatWouldLandInAWallIsNotTaken) {
    struct Case {
        int direction;
        float x, y;
        int x1, y1, x2, y2;  // the wall, beyond the one it walks into
        bool hops;
    } cases[] = {
        {kEast, 500, kY, 600, 200, 660, 767, false},  // lands at 620: in the far wall
        {kEast, 500, kY, 660, 200, 700, 767, true},   // the far wall begins past its body
        {kSouth, kX, 680, 0, 0, 0, 0, false},         // ends at the bottom margin, in the wall along it
    };
    for (const Case& c : cases) {
        int hops = 0, draws = 0;
        for (int seed = 1; seed <= 12; ++seed) {
            RandomSeed(seed);
            const bool drawn = Chance(50) == 1;
            draws += drawn;
            Sprite& s = Echorin(c.direction, c.x, c.y);
            RandomSeed(seed);
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            if (c.direction == kEast) Paint(525, 200, 565, 767, kWallBand);
            if (c.x2 != 0) Paint(c.x1, c.y1, c.x2, c.y2, kWallBand);
            if (c.direction == kSouth) Paint(0, 704, 1023, 767, kWallBand);
            UpdateEchorin(kSlot);
            EXPECT_EQ(s.Counter, s.MaxCount) << c.x2 << " seed " << seed;
            hops += s.Jumping == 1;
            const float next = RandomRange(1000, 0, -1);
            RandomSeed(seed);
            Chance(50);
            EXPECT_EQ(next, RandomRange(1000, 0, -1)) << "one draw, hop or not";
        }
        EXPECT_GT(draws, 0);
        EXPECT_EQ(hops, c.hops ? draws : 0) << c.direction << " " << c.x2;
    }
}

// A hop lasts 60 frames: 3 pixels up a frame for 30, down for 30, with the
// walking step on all along. Going east it clears the wall and lands 120
// pixels on, at its old height, with a new leg due.
TEST_F(EchorinTest, AHopOfSixtyFramesCarriesItOverAWall) {
    Sprite& s = Echorin(kEast, 490);
    s.Jumping = 1;
    WalledFrames(30);
    EXPECT_EQ(s.Jumping, 2);
    EXPECT_EQ(s.XPos, 550) << "above the wall";
    EXPECT_EQ(s.YPos, kY - 90);
    EXPECT_EQ(s.Counter2, 0);
    EXPECT_EQ(Collision(s.XPos + kSize + 5, s.YPos + kSize + 5), ColorRgb(254, 1, kSlot)) << "hit box grown by 5";
    EXPECT_EQ(Collision(s.XPos + kSize + 6, s.YPos), ColorRgb(0, 0, 0));
    EXPECT_EQ(Layer(s.XPos, s.YPos), kEchorinPicture);
    WalledFrames(30);
    EXPECT_EQ(s.Jumping, 0);
    EXPECT_EQ(s.XPos, 610);
    EXPECT_EQ(s.YPos, kY);
    EXPECT_EQ(s.Counter, s.MaxCount);
    EXPECT_EQ(s.Counter2, 0);
    EXPECT_EQ(s.Frame, 1) << "six frame changes in 60";
}

// A north hop moves 5 pixels up a frame while rising and 1 down while
// falling; a south hop 1 up and 5 down: both 120 pixels along.
TEST_F(EchorinTest, NorthAndSouthHopsEndOneHundredAndTwentyPixelsOn) {
    for (int direction : {kNorth, kSouth}) {
        Sprite& s = Echorin(direction);
        s.Jumping = 1;
        Frames(UpdateEchorin, kSlot, 30);
        EXPECT_EQ(s.YPos, direction == kNorth ? kY - 150 : kY - 30);
        Frames(UpdateEchorin, kSlot, 30);
        EXPECT_EQ(s.YPos, direction == kNorth ? kY - 120 : kY + 120);
        EXPECT_EQ(s.Jumping, 0);
    }
}

// The margins of the play field during a hop, first match: a side turns it
// east or west and keeps its vertical step; rising north into the top margin
// starts the fall; falling into the bottom margin lands it.
TEST_F(EchorinTest, TheFieldMarginsTurnOrEndAHop) {
    struct Case {
        const char* what;
        int jumping, direction;
        float x, y, moveX, moveY;
        // after one frame
        float endX, endY, endMoveX, endMoveY;
        int endDirection, endJumping;
        bool legOver;
    };
    const Case cases[] = {
        {"rising west", 1, kWest, kLeftMargin + 1, kY, -2, 0, kLeftMargin + 1, kY - 3, 2, 0, kEast, 1, false},
        {"falling east", 2, kEast, kRightMargin - 1, kY, 2, 0, kRightMargin - 1, kY + 3, -2, 0, kWest, 2, false},
        {"north along the left edge", 1, kNorth, kLeftMargin - 2, kY, 0, -2, kLeftMargin + 1, kY - 5, 2, -2, kEast, 1,
         false},
        {"north into the top", 1, kNorth, kX, kTopMargin + 3, 0, -2, kX, kTopMargin + 1, 0, -2, kNorth, 2, false},
        {"east past the top", 1, kEast, kX, kTopMargin + 2, 2, 0, kX + 2, kTopMargin - 1, 2, 0, kEast, 1, false},
        {"south into the bottom", 2, kSouth, kX, kBottomMargin - 3, 0, 2, kX, kBottomMargin - 1, 0, 2, kSouth, 0,
         true},
    };
    for (const Case& c : cases) {
        Sprite& s = Echorin(c.direction, c.x, c.y);
        s.Jumping = static_cast<int16>(c.jumping);
        s.Counter2 = 10;
        s.MoveX = c.moveX;
        s.MoveY = c.moveY;
        Frames(UpdateEchorin, kSlot, 1);
        EXPECT_EQ(s.XPos, c.endX) << c.what;
        EXPECT_EQ(s.YPos, c.endY) << c.what;
        EXPECT_EQ(s.MoveX, c.endMoveX) << c.what;
        EXPECT_EQ(s.MoveY, c.endMoveY) << c.what;
        EXPECT_EQ(s.Direction, c.endDirection) << c.what;
        EXPECT_EQ(s.Jumping, c.endJumping) << c.what;
        EXPECT_EQ(s.Counter == s.MaxCount, c.legOver) << c.what;
    }
}

// Stopped by the top margin, a north hop sinks 1 pixel a frame for its 30
// falling frames.
TEST_F(EchorinTest, ANorthHopAtTheTopLandsThirtyPixelsBelowIt) {
    Sprite& s = Echorin(kNorth, kX, kTopMargin + 1);
    s.Jumping = 1;
    Frames(UpdateEchorin, kSlot, 1);
    EXPECT_EQ(s.Jumping, 2);
    Frames(UpdateEchorin, kSlot, 30);
    EXPECT_EQ(s.Jumping, 0);
    EXPECT_EQ(s.YPos, kTopMargin + 1 + 30);
}

// Hit in mid-hop it flashes 16 frames where it is, paints no box, and then
// takes the hop up again where it stood.
TEST_F(EchorinTest, AHurtFlashHoldsTheHop) {
    Sprite& s = Echorin(kEast);
    s.Jumping = 1;
    s.Counter2 = 12;
    s.Hurt = 1;
    for (int i = 0; i < 16; ++i) {
        Frames(UpdateEchorin, kSlot, 1);
        EXPECT_EQ(Collision(kX, kY), ColorRgb(0, 0, 0));
    }
    EXPECT_EQ(s.Hurt, 0);
    EXPECT_EQ(s.Jumping, 1);
    EXPECT_EQ(s.Counter2, 12);
    EXPECT_EQ(s.XPos, kX);
    EXPECT_EQ(s.YPos, kY);
    Frames(UpdateEchorin, kSlot, 1);
    EXPECT_EQ(s.Counter2, 13);
    EXPECT_EQ(s.XPos, kX + 2);
    EXPECT_EQ(s.YPos, kY - 3);
}

// A stunned Echorin stands still on the ground, yet at the end of its leg
// it may hop away all the same.
TEST_F(EchorinTest, AStunnedEchorinStillHops) {
    RandomSeed(5);
    Sprite& s = Echorin(kEast);
    s.Stunned = 70;
    s.Counter = s.MaxCount;
    int frame = 0;
    while (s.Jumping == 0 && frame < 200) {
        Frames(UpdateEchorin, kSlot, 1);
        ++frame;
        if (s.Jumping == 0) {
            EXPECT_EQ(s.XPos, kX);
        }
    }
    ASSERT_EQ(s.Jumping, 1);
    Frames(UpdateEchorin, kSlot, 60);
    EXPECT_EQ(s.XPos, kX + 120);
    EXPECT_GT(s.Stunned, 0) << "the stun counts down only while walking";
}

}  // namespace
