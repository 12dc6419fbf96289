// The Quor: where it surfaces, its cycle of ripples, the time up with its
// one fireball, the sinking and the hidden time, and a zone without a lake.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/Global.h"
#include "core/Objects.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

const Colour kRipple1 = ColorRgb(0, 0, 200);
const Colour kRipple2 = ColorRgb(0, 0, 100);
const Colour kMonster = ColorRgb(248, 56, 0);
constexpr int kLake = 80 + 56;  // the fixture's tile base + the lake tile

class QuorTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        QuorImages(1) = Solid(kRipple1);
        QuorImages(2) = Solid(kRipple2);
        QuorImages(3) = Solid(kMonster);
        FireballImage = Solid(kMonster);
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(kGelPicture);
        // Lake in the outer columns and rows, where it never surfaces.
        SpawnMatrix(22, 4) = kLake;
        SpawnMatrix(5, 12) = kLake;
        SpawnMatrix(23, 13) = kLake;
        SpawnSprite("Quor ", 600, 600, 0, 0, 0, 0);
    }
    static Sprite& Quor() { return Sprites(1); }

    static void Frame() {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        UpdateSprites();
    }
    static int Fireballs() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == "FireB") ++n;
        return n;
    }
    // What the frame showed at the Quor and at the corner of its box.
    static Colour Shown() { return Layer(Quor().XPos, Quor().YPos); }
    static Colour BoxCorner() { return Collision(Quor().XPos + Quor().Size + 5, Quor().YPos - Quor().Size - 5); }
};

// One lake cell inside: it surfaces on that cell's centre in its first
// frame, ripples for 40 frames, is up with its box for 100 and spits one
// fireball from its centre in the 75th, sinks for 40 and stays hidden until
// its hidden count ends; then it surfaces again.
TEST_F(QuorTest, RunsItsCycleOnTheLakeCell) {
    SpawnMatrix(5, 4) = kLake;
    const float cx = 22 + 46 * 4, cy = 200 + 22 + 46 * 3;
    const Colour box = ColorRgb(254, 1, 1);

    Frame();
    EXPECT_EQ(Quor().XPos, cx);
    EXPECT_EQ(Quor().YPos, cy);
    EXPECT_EQ(Quor().Stage, 1);
    EXPECT_EQ(Shown(), kRipple1);
    EXPECT_EQ(Layer(600, 600), ColorRgb(0, 0, 0));  // nothing at the spawn cell
    for (int f = 2; f <= 41; ++f) {
        Frame();
        EXPECT_EQ(Quor().Stage, f < 41 ? 1 : 2) << f;
        EXPECT_EQ(Shown(), (f - 1) / 5 % 2 == 0 ? kRipple1 : kRipple2) << f;
        EXPECT_NE(BoxCorner(), box) << f;
    }
    for (int f = 42; f <= 142; ++f) {
        Frame();
        EXPECT_EQ(Fireballs(), f < 117 ? 0 : 1) << f;
        EXPECT_EQ(Quor().Stage, f < 142 ? 3 : 4) << f;
        EXPECT_EQ(Shown(), f < 142 ? kMonster : kRipple1) << f;
        EXPECT_EQ(BoxCorner() == box, f < 142) << f;
        if (f == 117) {
            const Projectile& ball = Projectiles(1);
            EXPECT_EQ(ball.XPos, cx);
            EXPECT_EQ(ball.YPos, cy);
            EXPECT_EQ(ball.Stage, 0);  // aims itself in its own first step
        }
    }
    for (int f = 143; f <= 182; ++f) {
        Frame();
        EXPECT_EQ(Quor().Stage, f < 182 ? 4 : 5) << f;
        EXPECT_EQ(Shown(), f < 182 ? ((f - 142) / 5 % 2 == 0 ? kRipple1 : kRipple2) : ColorRgb(0, 0, 0)) << f;
        EXPECT_NE(BoxCorner(), box) << f;
    }
    const int hidden = Quor().MaxCount;
    EXPECT_GE(hidden, 150);
    EXPECT_LE(hidden, 249);
    for (int f = 1; f <= hidden - 8; ++f) {
        Frame();
        EXPECT_EQ(Quor().Stage, f < hidden - 8 ? 5 : 0) << f;
        EXPECT_EQ(Shown(), ColorRgb(0, 0, 0)) << f;
    }
    Frame();
    EXPECT_EQ(Quor().Stage, 1);
    EXPECT_EQ(Shown(), kRipple1);
}

// Each surfacing draws one of the lake cells inside the zone's border, and
// only those.
TEST_F(QuorTest, SurfacesOnlyOnInnerLakeCells) {
    SpawnMatrix(1, 1) = kLake;
    SpawnMatrix(21, 11) = kLake;
    std::set<std::pair<float, float>> seen;
    for (int n = 0; n < 60; ++n) {
        Quor().Stage = 0;
        Frame();
        ASSERT_EQ(Quor().Stage, 1);
        seen.insert({Quor().XPos, Quor().YPos});
    }
    const std::set<std::pair<float, float>> cells = {{22, 222}, {22 + 46 * 20, 222 + 46 * 10}};
    EXPECT_EQ(seen, cells);
}

// Without a lake cell inside the border it stays hidden, frame after frame,
// and can be neither seen nor touched.
TEST_F(QuorTest, StaysHiddenInAZoneWithoutALake) {
    for (int f = 0; f < 500; ++f) {
        Frame();
        ASSERT_EQ(Quor().Stage, 0) << f;
    }
    EXPECT_EQ(Quor().Active, 1);
    for (int y = 200; y < 768; y += 8)
        for (int x = 0; x < 1024; x += 8) {
            ASSERT_EQ(Collision(x, y), ColorRgb(0, 0, 0)) << x << "," << y;
            ASSERT_EQ(Layer(x, y), ColorRgb(0, 0, 0)) << x << "," << y;
        }
}

// Hurt just before it sinks, it flashes where it was and sinks on time, and
// paints no box while it flashes.
TEST_F(QuorTest, AHurtQuorSinksOnTime) {
    SpawnMatrix(5, 4) = kLake;
    for (int f = 1; f <= 137; ++f) Frame();
    ASSERT_EQ(Quor().Stage, 3);
    ASSERT_EQ(Quor().Counter, 95);
    Quor().Hurt = 1;
    for (int f = 138; f <= 142; ++f) {
        Frame();
        EXPECT_EQ(Quor().Hurt, 10) << f;
        EXPECT_NE(BoxCorner(), ColorRgb(254, 1, 1)) << f;
    }
    EXPECT_EQ(Quor().Stage, 4);
    EXPECT_EQ(Fireballs(), 1);
}

}  // namespace
