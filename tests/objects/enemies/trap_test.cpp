// The blade trap: what trips it, its dash to the first thing its leading edge
// meets, the slide home, and what it does to the hero and what is done to it.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Objects.h"
#include "core/Update.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "objects/player/Shield.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

const Colour kTrapPicture = ColorRgb(200, 200, 200);

class TrapTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        TrapImage = Solid(kTrapPicture);
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(kGelPicture);  // a kill leaves a puff
        Player.XPos = 100;                                                 // in neither band
        Player.YPos = 700;
        SpawnSprite("Trap ", kX, kY, 0, 0, 0, 0);
    }
    static Sprite& Trap(int slot = 1) { return Sprites(slot); }
    static int Size() { return Trap().Size; }

    // A frame's sprite pass with `paint` laid on the fresh collision image first.
    template <typename Paint>
    static void Frame(Paint paint) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        paint();
        UpdateSprites();
    }
    static void Frame() {
        Frame([] {});
    }

    // The hero to the east in the trap's row: the trap dashes east.
    static void HeroEast() {
        Player.XPos = 900;
        Player.YPos = kY;
    }
};

// Only a hero whose centre lies strictly inside the trap's column or row
// band trips it, however far away; the column is tested first, the row only
// for a hero level with the trap's centre.
TEST_F(TrapTest, TripsForAHeroInItsColumnOrRow) {
    const int s = 23;
    const struct {
        float hx, hy;
        int direction;  // 0: stays
        const char* what;
    } cases[] = {
        {kX, 210, kNorth, "far up the column"},
        {kX + s - 1, kY - 1, kNorth, "column band's edge, above"},
        {kX - s + 1, 760, kSouth, "column, below"},
        {1000, kY + s - 1, kEast, "row, right"},
        {5, kY - s + 1, kWest, "row, left"},
        {kX + s, 210, 0, "exactly on the column band's edge"},
        {900, kY - s, 0, "exactly on the row band's edge"},
        {kX - s, 760, 0, "exactly on the column band's other edge"},
        {5, kY + s, 0, "exactly on the row band's other edge"},
        {kX, kY, 0, "on the trap's centre"},
        {kX + 5, kY - 5, kNorth, "in both bands, above"},
        {kX + 5, kY, kEast, "in both bands, level"},
        {kX - 5, kY, kWest, "in both bands, level, left"},
        {100, 700, 0, "in neither band"},
    };
    for (const auto& c : cases) {
        ClearAllObjects();
        SpawnSprite("Trap ", kX, kY, 0, 0, 0, 0);
        ASSERT_EQ(Size(), s);
        Player.XPos = c.hx;
        Player.YPos = c.hy;
        Frame();
        EXPECT_EQ(Trap().Direction, c.direction) << c.what;
        EXPECT_EQ(Trap().Stage, c.direction == 0 ? 0 : 1) << c.what;
        // The trip frame does not move it.
        EXPECT_EQ(Trap().XPos, kX) << c.what;
        EXPECT_EQ(Trap().YPos, kY) << c.what;
        const float step = c.direction == 0 ? 0.0f : 6.0f;
        EXPECT_EQ(Trap().MoveX, c.direction == kEast ? step : c.direction == kWest ? -step : 0.0f) << c.what;
        EXPECT_EQ(Trap().MoveY, c.direction == kSouth ? step : c.direction == kNorth ? -step : 0.0f) << c.what;
    }
}

// Against a wall 37 pixels ahead of its edge: 7 steps of 6 (the last ends 5
// pixels inside), one turning frame, 21 steps of 2 back and one frame onto
// the home spot, 4 x 7 + 3 frames in all; then it trips again.
TEST_F(TrapTest, DashesToAWallTurnsAndSlidesHome) {
    HeroEast();
    const int wall = static_cast<int>(kX) + Size() + 37;
    const auto paint = [wall] { Paint(wall, 200, 1023, 767, ColorRgb(20, 0, 0)); };
    Frame(paint);  // the trip
    for (int k = 1; k <= 7; ++k) {
        Frame(paint);
        EXPECT_EQ(Trap().XPos, kX + 6.0f * static_cast<float>(k)) << k;
        EXPECT_EQ(Trap().Stage, k < 7 ? 1 : 2) << k;
    }
    EXPECT_EQ(Trap().XPos + Size(), wall + 5.0f);
    Frame(paint);  // turning: no move
    EXPECT_EQ(Trap().XPos, kX + 42);
    EXPECT_EQ(Trap().MoveX, -2.0f);
    EXPECT_EQ(Trap().Counter, 21);
    for (int k = 1; k <= 21; ++k) {
        Frame(paint);
        EXPECT_FLOAT_EQ(Trap().XPos, kX + 42 - 2.0f * static_cast<float>(k)) << k;
        EXPECT_EQ(Trap().Stage, k < 21 ? 3 : 4) << k;
    }
    Frame(paint);  // home
    const Sprite& t = Trap();
    EXPECT_EQ(t.XPos, kX);
    EXPECT_EQ(t.YPos, kY);
    EXPECT_EQ(t.Stage, 0);
    EXPECT_EQ(t.Direction, 0);
    EXPECT_EQ(t.Counter, 0);
    EXPECT_EQ(t.MaxCount, 0);
    EXPECT_EQ(t.MoveX, 0.0f);
    Frame(paint);
    EXPECT_EQ(Trap().Stage, 1);
}

// Home again, it keeps nothing of the last dash: tripped from its column and
// then from its row, or the other way round, the second dash runs straight.
TEST_F(TrapTest, HomeAgainTheNextDashRunsStraightWhicheverWayTheLastWent) {
    const struct {
        float hx1, hy1, hx2, hy2;
        int second;
        const char* what;
    } cases[] = {
        {kX, 210, 900, kY, kEast, "column, then row"},
        {kX, 760, 5, kY, kWest, "column below, then row"},
        {900, kY, kX, 210, kNorth, "row, then column"},
        {5, kY, kX, 760, kSouth, "row left, then column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        SpawnSprite("Trap ", kX, kY, 0, 0, 0, 0);
        const int s = Size(), x = static_cast<int>(kX), y = static_cast<int>(kY), gap = 30;
        const auto walls = [=] {
            const Colour wall = ColorRgb(20, 0, 0);
            Paint(0, 200, 1023, y - s - gap, wall);
            Paint(0, y + s + gap, 1023, 767, wall);
            Paint(0, 200, x - s - gap, 767, wall);
            Paint(x + s + gap, 200, 1023, 767, wall);
        };
        Player.XPos = c.hx1;
        Player.YPos = c.hy1;
        Frame(walls);  // the first trip
        ASSERT_EQ(Trap().Stage, 1);
        for (int f = 0; f < 200 && Trap().Stage != 0; ++f) Frame(walls);
        ASSERT_EQ(Trap().Stage, 0) << "home again";
        Player.XPos = c.hx2;
        Player.YPos = c.hy2;
        Frame(walls);  // the second trip
        EXPECT_EQ(Trap().Direction, c.second);
        for (int f = 1; f <= 4; ++f) {
            Frame(walls);
            const float along = 6.0f * static_cast<float>(f);
            EXPECT_EQ(Trap().XPos, kX + (c.second == kEast ? along : c.second == kWest ? -along : 0.0f)) << f;
            EXPECT_EQ(Trap().YPos, kY + (c.second == kSouth ? along : c.second == kNorth ? -along : 0.0f)) << f;
        }
    }
}

// Right beside a wall: one step into it, three frames at 2 back, and on its
// spot 6 frames after the trip frame. The hero behind the wall tripped it.
TEST_F(TrapTest, BesideAWallItBouncesInSixFrames) {
    HeroEast();
    const int wall = static_cast<int>(kX) + Size() + 1;
    const auto paint = [wall] { Paint(wall, 200, wall + 30, 767, ColorRgb(20, 0, 0)); };
    const int stages[] = {1, 2, 3, 3, 3, 4, 0};
    const float xs[] = {kX, kX + 6, kX + 6, kX + 4, kX + 2, kX, kX};
    for (int f = 0; f < 7; ++f) {
        Frame(paint);
        EXPECT_EQ(Trap().Stage, stages[f]) << f;
        EXPECT_FLOAT_EQ(Trap().XPos, xs[f]) << f;
    }
}

// The hero's body at the first point of the leading edge hurts him and
// turns the trap, unless his cool-down runs; at the second point only, the
// trap slides on over him.
TEST_F(TrapTest, TurnsOnTheHeroOnlyAtItsFirstProbe) {
    const struct {
        bool top;  // the body under the first probe (top-right for an east dash)
        int cooldown;
        bool hurt, turns;
    } cases[] = {
        {true, 0, true, true},
        {true, 3, false, false},
        {false, 0, false, false},
    };
    for (const auto& c : cases) {
        ClearAllObjects();
        SpawnSprite("Trap ", kX, kY, 0, 0, 0, 0);
        Player.IsHurt = 0;
        Player.ThrowbackDirection = 0;
        Game.HurtCooldown = static_cast<int16>(c.cooldown);
        HeroEast();
        Frame();  // the trip
        const int s = Size();
        const int edge = static_cast<int>(kX) + s + 6;
        const int y1 = c.top ? static_cast<int>(kY) - s - 2 : static_cast<int>(kY) + s - 2;
        Frame([&] { Paint(edge, y1, edge + 40, y1 + 4, ColorRgb(0, 254, 4)); });  // touched on his left
        EXPECT_EQ(Player.IsHurt, c.hurt ? 1.0f : 0.0f) << c.top << c.cooldown;
        EXPECT_EQ(Player.ThrowbackDirection, c.hurt ? kEast : 0) << c.top << c.cooldown;
        EXPECT_EQ(Trap().Stage, c.turns ? 2 : 1) << c.top << c.cooldown;
    }
}

// A blast met while dashing costs its damage and the trap is gone the frame
// after; a blast under a resting trap does nothing to it.
TEST_F(TrapTest, ABlastKillsItOnlyWhileItDashes) {
    PutSpecial(40, "Cloud", 4);
    const int s = Size();
    const auto blast = [s] {
        Paint(static_cast<int>(kX) - s - 20, static_cast<int>(kY) - s - 20, static_cast<int>(kX) + s + 20,
              static_cast<int>(kY) + s + 20, ColorRgb(70, 0, 40));
    };
    for (int f = 0; f < 5; ++f) Frame(blast);
    EXPECT_EQ(Trap().Health, 1);
    EXPECT_EQ(Trap().Hurt, 0);

    HeroEast();
    Frame(blast);  // the trip
    Frame(blast);  // the first step probes the blast
    EXPECT_EQ(Trap().Health, -3);
    EXPECT_EQ(Trap().Stage, 1);  // a blast does not stop it
    Frame();
    EXPECT_EQ(Live("Trap "), 0);
}

// Two traps dashing at each other: the later in the slot order meets the
// other's box and both turn in the same frame.
TEST_F(TrapTest, TwoTrapsMeetingBothTurn) {
    ClearAllObjects();
    SpawnSprite("Trap ", 300, kY, 0, 0, 0, 0);
    SpawnSprite("Trap ", 700, kY, 0, 0, 0, 0);
    Player.XPos = 500;  // between them in their row
    Player.YPos = kY;
    Frame();
    ASSERT_EQ(Trap(1).Direction, kEast);
    ASSERT_EQ(Trap(2).Direction, kWest);
    int frames = 0;
    while (Trap(1).Stage == 1 && Trap(2).Stage == 1 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Trap(1).Stage, 2);
    EXPECT_EQ(Trap(2).Stage, 2);
    EXPECT_EQ(Trap(1).Counter, Trap(1).MaxCount);
    EXPECT_EQ(Trap(1).XPos - 300, 700 - Trap(2).XPos);
}

// It shows in every stage and paints the trap class, which the hero's
// contact takes as an enemy but the sword passes by.
TEST_F(TrapTest, PaintsTheTrapClassThatTheSwordPasses) {
    Frame();
    const int s = Size();
    EXPECT_EQ(Collision(kX - s, kY - s), ColorRgb(250, 0, 1));
    EXPECT_EQ(Collision(kX + s, kY + s), ColorRgb(250, 0, 1));
    EXPECT_EQ(Layer(kX, kY), kTrapPicture);
    float x = kX - 20, y = kY;
    CheckSwordHit(x, y, kEast, 1);
    EXPECT_EQ(Trap().Health, 1);
    EXPECT_EQ(Trap().Hurt, 0);

    HeroEast();
    Frame();
    Frame();
    EXPECT_EQ(Collision(Trap().XPos + s, kY), ColorRgb(250, 0, 1));
    EXPECT_EQ(Layer(Trap().XPos, kY), kTrapPicture);
}

}  // namespace
