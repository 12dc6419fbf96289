// The Skiv's bob and its split into two red bats.
#include "objects/enemies/Skiv.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "core/Objects.h"
#include "sprites/SpawnSprite.h"

namespace {

class SkivTest : public EnemyFramesTest {
protected:
    // Puts a Skiv in slot 5 at (500, 450), stepping 2 a frame along `direction` and 0 across it,
    // with its counts set by hand rather than by the spawner.
    static Sprite& Skiv(int direction) {
        Sprite& s = PutSprite(5, "Skiv ", 500, 450, 23, direction);
        s.Health = 2;
        s.Damage = 2;
        s.Speed = 2;
        s.MoveX = direction == kEast ? 2.0f : direction == kWest ? -2.0f : 0.0f;
        s.MoveY = direction == kNorth ? -2.0f : direction == kSouth ? 2.0f : 0.0f;
        s.MaxCount = 1000;
        s.MaxCount2 = 30;
        s.MaxDelay = 10;
        s.Frame = 1;
        s.Frame2 = 1;
        return s;
    }
};

// Across the first frame and the 45 after it the Skiv moves 46 steps of 2, so x ends at 500 + 92 =
// 592 going east and 500 - 92 = 408 going west.
TEST_F(SkivTest, FlyingEastOrWestItBobsAndRisesTwentyPixelsACycle) {
    for (int direction : {kEast, kWest}) {
        SCOPED_TRACE(direction);
        Sprite& s = Skiv(direction);
        Frames(UpdateSkiv, 5, 1);  // the first move is level; the cycle starts
        EXPECT_EQ(s.MaxCount2, 45);
        EXPECT_EQ(s.Counter2, 1);
        const float y = s.YPos;
        float highest = y;
        for (int f = 0; f < 45; ++f) {
            Frames(UpdateSkiv, 5, 1);
            highest = std::min(highest, s.YPos);
        }
        EXPECT_EQ(s.Counter2, 1) << "the cycle wraps after 45";
        EXPECT_EQ(s.YPos, y - 20);
        EXPECT_EQ(highest, y - 103);
        EXPECT_EQ(s.XPos, direction == kEast ? 592 : 408);
        EXPECT_EQ(s.Frame2, 1);
    }
}

TEST_F(SkivTest, OneSpawnedIntoAReusedSlotStartsItsCycleAfresh) {
    // A slot whose last occupant's hop counter passed the wrap at 46 would
    // never bob back down.
    Sprite& old = Skiv(kEast);
    // The old occupant is given a count past the wrap before and after its removal, so a zero
    // count after the spawn can only come from the spawn itself.
    old.Counter2 = 50;
    old.MaxCount2 = 45;
    RemoveSprite(5);
    Sprites(5).Counter2 = 50;
    Sprites(5).MaxCount2 = 45;
    for (int i = 1; i < 5; ++i) Sprites(i).Active = 1;  // so the spawn takes slot 5
    SpawnSprite("Skiv ", 500, 450, 0, 0, 0, 0);
    Sprite& s = Sprites(5);
    ASSERT_EQ(s.Name, "Skiv ");
    EXPECT_EQ(s.Counter2, 0);
    s.Direction = kEast;
    s.MoveX = 2;
    s.MoveY = 0;
    s.MaxCount = 1000;
    s.Counter = 0;
    // One frame from a fresh count starts the cycle, and the first move of that cycle is upward.
    Frames(UpdateSkiv, 5, 1);
    EXPECT_EQ(s.Counter2, 1);
    EXPECT_EQ(s.MoveY, -5) << "rising at the cycle's start";
}

// A Skiv moving north keeps no bob: its count set to 10 returns to 0, and three frames of 2 take y
// from 450 to 444.
TEST_F(SkivTest, FlyingNorthItDoesNotBobAndShowsItsNorthView) {
    Sprite& s = Skiv(kNorth);
    s.Counter2 = 10;
    Frames(UpdateSkiv, 5, 3);
    EXPECT_EQ(s.Counter2, 0);
    EXPECT_EQ(s.YPos, 444);
    EXPECT_EQ(s.Frame2, 2);
}

TEST_F(SkivTest, AHitForOneSplitsItIntoTwoRedBatsAndACloud) {
    Sprite& s = Skiv(kEast);
    s.Health = 1;
    s.Hurt = 1;
    Frames(UpdateSkiv, 5, 1);
    EXPECT_EQ(Live("Skiv "), 0);
    EXPECT_EQ(Live("RSkra"), 2);
    EXPECT_EQ(LiveSpecials("Cloud"), 1);
    // Each bat should start where the Skiv was, as a flyer with 1 health.
    for (int i = 1; i <= kSlots; ++i) {
        const Sprite& b = Sprites(i);
        if (b.Active != 1 || b.Name != "RSkra") continue;
        EXPECT_EQ(b.XPos, 500);
        EXPECT_EQ(b.Stage, 1) << "a flyer's cycle";
        EXPECT_EQ(b.Flying, 1);
        EXPECT_EQ(b.Health, 1);
    }
}

}  // namespace
