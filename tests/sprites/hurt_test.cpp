// The hurt flash, the knock-back and the splits.
#include <gtest/gtest.h>

#include "sprites/Hurt.h"
#include "sprites/sprites_fixture.h"

namespace {

const Colour kFlash = ColorRgb(255, 0, 255);
const Colour kKeep = ColorRgb(0, 200, 0);

class HurtFlashTest : public SpritesTest {
protected:
    void SetUp() override {
        SpritesTest::SetUp();
        // The frame the sprite would draw: its left half flashes.
        image_ = ImageNew(4, 4);
        ImageSetDest(image_);
        DrawLine(0, 0, 1, 3, kFlash, LineMode::BoxFill);
        DrawLine(2, 0, 3, 3, kKeep, LineMode::BoxFill);
    }

    static Sprite& Hurt(const char* name, float x, float y, int hurtMove) {
        Sprite& s = PutSprite(3, name, x, y, 10, 1);
        s.Hurt = 1;
        s.HurtMove = static_cast<int16>(hurtMove);
        return s;
    }
    void Call(int mode, float grow = 0, int slot = 3) { HurtSprite(slot, image_, kFlash, mode, grow); }
    static int CountSprites(const char* name) {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == name) ++n;
        return n;
    }
    static Colour Layer(int x, int y) { return Pixel(SpriteLayer, x, y); }

    Handle image_ = 0;
};

TEST_F(HurtFlashTest, AHitFlashesSixteenCallsWithTheHitSound) {
    Sprite& s = Hurt("Rope ", 300, 400, 2);
    for (int call = 1; call <= 16; ++call) {
        Call(0);
        EXPECT_EQ(s.Flash, call);
        EXPECT_EQ(s.Hurt, call < 16 ? 10 : 0) << call;
        if (call == 1) {
            EXPECT_TRUE(Played(kHitSound));
            EXPECT_FALSE(Played(kBossHitSound));
            Hush();
        }
    }
    EXPECT_FALSE(Played(kHitSound));  // only the fresh hit sounds
    EXPECT_EQ(s.HurtMove, 0);
    EXPECT_EQ(s.XPos, 300);           // mode 0: no knock-back
    EXPECT_EQ(s.MaxFlash, 16);
}

TEST_F(HurtFlashTest, BossesCryOutAsWell) {
    for (const char* name : {"FSnak", "Orbix", "Kryg ", "ZuvoH", "MVesk", "BYove", "FleuN", "FleuM"}) {
        Hush();
        Hurt(name, 300, 400, 0);
        Call(0);
        EXPECT_TRUE(Played(kBossHitSound)) << name;
    }
    Hush();
    Hurt("RYove", 300, 400, 0);
    Call(0);
    EXPECT_FALSE(Played(kBossHitSound));
}

TEST_F(HurtFlashTest, EachFrameDrawsANewColourOverTheBoxAndFreesTheCopy) {
    Hurt("Rope ", 300, 400, 0);
    const Handle before = ImageNew(1, 1);
    ImageFree(before);
    Call(0, 5);
    // The box (x - 10 - 5 .. x + 10 + 5, y - 10 .. y + 10): left half flashed,
    // right half kept.
    const Colour flashed = Layer(290, 400);
    for (int part : {ColorRed(flashed), ColorGreen(flashed), ColorBlue(flashed)}) {
        EXPECT_GE(part, 1);
        EXPECT_LE(part, 253);
    }
    EXPECT_EQ(Layer(312, 400), kKeep);
    EXPECT_EQ(Layer(285, 390), Layer(290, 400));
    EXPECT_EQ(Layer(284, 400), 0u);
    EXPECT_EQ(ImageGetDest(), SpriteLayer);
    for (int i = 0; i < 15; ++i) Call(0);
    // The recoloured copies were all given back: a new image reuses the place.
    const Handle after = ImageNew(1, 1);
    EXPECT_EQ(after & 0xFFFFF, before & 0xFFFFF);
}

TEST_F(HurtFlashTest, KnockBackStopsAtTheFirstBlockedFrameAndStaysStopped) {
    Sprite& s = Hurt("Rope ", 300, 400, 2);
    Paint(345, 380, 360, 420, kWall);
    for (int call = 1; call <= 16; ++call) {
        Call(1);
        if (call == 5) Fill(CollisionImage, 0);  // the way clears: pushed again
    }
    // 310, 320, 330; then the test point 350 is wall for two frames; once
    // the way is clear the 11 frames left push it on.
    EXPECT_EQ(s.XPos, 330 + 11 * 10);
    EXPECT_EQ(s.YPos, 400);
    EXPECT_EQ(s.Hurt, 0);
}

TEST_F(HurtFlashTest, KnockBackStepsByDirectionAndPassesTheHero) {
    struct Case {
        int move;
        float dx, dy;
    } cases[] = {{1, 0, -160}, {2, 160, 0}, {3, 0, 160}, {4, -160, 0}, {0, 0, 0}, {7, 0, 0}};
    for (const Case& c : cases) {
        Paint(0, 0, 1023, 767, ColorRgb(0, 254, 2));  // the hero all around: red 0
        Sprite& s = Hurt("Rope ", 500, 480, c.move);
        for (int call = 0; call < 16; ++call) Call(1);
        EXPECT_EQ(s.XPos, 500 + c.dx) << c.move;
        EXPECT_EQ(s.YPos, 480 + c.dy) << c.move;
    }
}

// The way is tested ahead of the push: a wall as far behind the sprite does
// not hold it.
TEST_F(HurtFlashTest, KnockBackLooksAheadNotBehind) {
    struct Case {
        int move;
        int wallX, wallY;  // 20 pixels behind the centre
        float dx, dy;
    } cases[] = {{1, 500, 500, 0, -160}, {2, 480, 480, 160, 0}, {3, 500, 460, 0, 160}, {4, 520, 480, -160, 0}};
    for (const Case& c : cases) {
        Fill(CollisionImage, 0);
        Paint(c.wallX - 2, c.wallY - 2, c.wallX + 2, c.wallY + 2, kWall);
        Sprite& s = Hurt("Rope ", 500, 480, c.move);
        for (int call = 0; call < 16; ++call) Call(1);
        EXPECT_EQ(s.XPos, 500 + c.dx) << c.move;
        EXPECT_EQ(s.YPos, 480 + c.dy) << c.move;
    }
}

// The tested point lies on the middle of the leading edge; a wall beside it
// that a corner of the box would run into stops the push as well.
TEST_F(HurtFlashTest, KnockBackStopsWhereACornerWouldEnterAWall) {
    struct Case {
        int move;
        int x1, y1, x2, y2;  // the wall, off the middle line
        float dx, dy;
    } cases[] = {
        {1, 505, 440, 520, 459, 0, -10},
        {2, 521, 485, 540, 500, 10, 0},
        {3, 480, 501, 495, 520, 0, 10},
        {4, 460, 460, 479, 475, -10, 0},
    };
    for (const Case& c : cases) {
        Fill(CollisionImage, 0);
        Paint(c.x1, c.y1, c.x2, c.y2, kWall);
        Sprite& s = Hurt("Rope ", 500, 480, c.move);
        for (int call = 0; call < 16; ++call) Call(1);
        EXPECT_EQ(s.XPos, 500 + c.dx) << c.move;
        EXPECT_EQ(s.YPos, 480 + c.dy) << c.move;
    }
}

TEST_F(HurtFlashTest, KnockBackEndsAtTheFieldEdge) {
    Sprite& s = Hurt("Rope ", 60, 480, 4);
    for (int call = 0; call < 16; ++call) Call(1);
    // 50, 40, 30, 20, 10, which the clamp moves to 16; from there the test
    // point lies outside the image, which is never free.
    EXPECT_EQ(s.XPos, 16);
}

TEST_F(HurtFlashTest, AMubAgainstAWallSplitsAtOnce) {
    Sprite& s = Hurt("Mub  ", 300, 400, 2);
    Paint(315, 390, 340, 410, kWall);
    Call(2);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(s.Name, "-Mub ");
    EXPECT_EQ(CountSprites("Gel  "), 2);
}

TEST_F(HurtFlashTest, SplittersWithoutKnockBackSplitInTheirFirstFrame) {
    Sprite& s = Hurt("Skiv ", 300, 400, 0);
    Call(3);
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(CountSprites("RSkra"), 2);
}

TEST_F(HurtFlashTest, AMubPushedAcrossOpenFloorSplitsAtTheEdge) {
    Sprite& s = Hurt("Mub  ", 500, 260, 1);
    for (int call = 0; call < 4; ++call) Call(2);  // 250, 240, 230, 220
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.MaxFlash, 150);
    EXPECT_EQ(s.YPos, 220);
    Call(2);  // 210: within 15 of the top edge (200): clamped, and it splits
    EXPECT_EQ(s.Active, 0);
    EXPECT_EQ(CountSprites("Gel  "), 2);
}

TEST_F(HurtFlashTest, AHurtBoomerangThrowerLosesItsBoomerang) {
    Sprite& s = Hurt("BFenk", 300, 400, 0);
    s.Attacking = 1;
    s.Paused = 40;
    s.BoomerangSlot = 4;
    Projectile& boomerang = PutProjectile(4, "BBoom", 350, 400, 2, 0);
    boomerang.MobControl = 3;
    Call(1);
    EXPECT_EQ(boomerang.Active, 0);
    EXPECT_EQ(s.Attacking, 0);
    EXPECT_EQ(s.Paused, 0);
}

// The slot the thrower remembers may hold another object by now.
TEST_F(HurtFlashTest, AStaleBoomerangSlotIsLeftAlone) {
    struct Case {
        const char* name;
        int fromPlayer;
        float thrower;
    } cases[] = {{"RArro", 1, 0}, {"RBoom", 1, 0}, {"RBoom", 0, 9}};
    for (const Case& c : cases) {
        Sprite& s = Hurt("RFenk", 300, 400, 0);
        s.Attacking = 1;
        s.BoomerangSlot = 4;
        Projectile& p = PutProjectile(4, c.name, 350, 400, 2, c.fromPlayer);
        p.MobControl = c.thrower;
        Call(1);
        EXPECT_EQ(p.Active, 1) << c.name << " " << c.thrower;
        EXPECT_EQ(s.Attacking, 0);
    }
}

TEST_F(HurtFlashTest, AZuvornHeadFlashesOverItsBody) {
    Sprite& body = PutSprite(7, "ZuvoM", 600, 500, 20, 3);
    Sprite& head = Hurt("ZuvoH", 300, 300, 0);
    head.ControlLoc = 7;
    Call(0);
    EXPECT_EQ(Layer(615, 500), kKeep);
    EXPECT_EQ(Layer(305, 300), 0u);

    // With its body gone, it flashes over its own box.
    body.Active = 0;
    Call(0);
    EXPECT_EQ(Layer(305, 300), kKeep);
}

TEST_F(HurtFlashTest, FlashBoxesOfTheWideBosses) {
    struct Case {
        const char* name;
        int x, y;  // a pixel of the right (kept) half of its box around (400, 400), half size 10
    } cases[] = {{"Kryg ", 425, 425}, {"BYove", 425, 405}};
    for (const Case& c : cases) {
        Fill(SpriteLayer, 0);
        Hurt(c.name, 400, 400, 0);
        Call(0);
        EXPECT_EQ(Layer(c.x, c.y), kKeep) << c.name;
    }
}

TEST_F(HurtFlashTest, AHurtSetStraightToFlashingGoesOnFromItsCount) {
    Sprite& s = PutSprite(3, "Rope ", 300, 400);
    s.Hurt = 10;
    s.Flash = 10;
    s.MaxFlash = 16;
    for (int i = 0; i < 5; ++i) Call(1);
    EXPECT_EQ(s.Hurt, 10);
    Call(1);
    EXPECT_EQ(s.Hurt, 0);
    EXPECT_FALSE(Played(kHitSound));
}

// A sprite of a kind that cannot split and whose flash ran 149 frames (its
// flash length never set) is well again, not stuck between states.
TEST_F(HurtFlashTest, ANonSplitterNeverStaysInTheSplitState) {
    Sprite& s = PutSprite(3, "Rope ", 300, 400);
    s.Hurt = 10;
    s.Flash = 148;
    s.MaxFlash = 0;
    Call(1);
    EXPECT_EQ(s.Hurt, 0);
    EXPECT_EQ(s.Active, 1);
}

}  // namespace
