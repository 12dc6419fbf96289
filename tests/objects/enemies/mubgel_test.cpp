// The slimes' hop and pause, their hit boxes, and the Mub's split.
#include "objects/enemies/MubGel.h"
#include "objects/enemies/enemy_frames_fixture.h"

namespace {

// Each test puts its slime in sprite slot 4, drives it through Frames or direct update calls, then
// reads the collision and sprite layers.
class SlimeTest : public EnemyFramesTest {
protected:
    // Puts a slime at 500,450 facing east, moving speed pixels a frame in x, with health 2 and
    // MaxCount as its hop length in frames; names are compared exactly, trailing spaces included.
    static Sprite& Slime(const char* name, int size, float speed, int hop) {
        Sprite& s = PutSprite(4, name, 500, 450, size, kEast);
        s.Health = 2;
        s.Damage = 1;
        s.Speed = speed;
        s.MoveX = speed;
        s.MaxCount = static_cast<int16>(hop);
        s.WalkRange = 30;
        s.WalkBase = 10;
        s.MaxDelay = 2;
        s.Frame = 1;
        return s;
    }
};

TEST_F(SlimeTest, AHopEndsInAOneSecondPauseThenTheNextHopStarts) {
    Sprite& s = Slime("Gel  ", 10, 3, 5);
    // A 5-frame hop at speed 3 carries it from 500 to 515, and then it pauses.
    Frames(UpdateGel, 4, 5);
    EXPECT_EQ(s.XPos, 515);
    EXPECT_EQ(s.Stage, 1) << "pausing";
    // The pause holds it in place for 59 more frames; the 60th returns it to stage 0, and the
    // frame after that starts a hop in a new direction.
    for (int f = 1; f <= 59; ++f) {
        Frames(UpdateGel, 4, 1);
        ASSERT_EQ(s.Stage, 1) << f;
    }
    EXPECT_EQ(s.XPos, 515);
    EXPECT_EQ(s.YPos, 450);
    Frames(UpdateGel, 4, 1);
    EXPECT_EQ(s.Stage, 0) << "60 frames of pause";
    Frames(UpdateGel, 4, 1);
    EXPECT_NE(s.Direction, kEast) << "a new direction is picked";
    EXPECT_TRUE(s.XPos != 515 || s.YPos != 450) << "and it moves";
}

TEST_F(SlimeTest, TheGelsBoxIsFivePixelsWiderThanItsPictureTheMubsIsNot) {
    struct Case {
        const char* name;
        void (*update)(int);
        int size, margin;
        Colour picture;
    };
    // The Gel is size 10 with a 5-pixel margin, so its box ends at 515 and its picture at 510; the
    // Mub is size 23 with no margin, so both end at 523.
    const Case cases[] = {{"Gel  ", UpdateGel, 10, 5, kGelPicture}, {"Mub  ", UpdateMub, 23, 0, kMubPicture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(SpriteLayer, ColorRgb(0, 0, 0));
        Sprite& s = Slime(c.name, c.size, 0, 100);
        s.Stage = 1;  // pausing, so it stays where it is
        Frames(c.update, 4, 1);
        const float edge = 500 + c.size + c.margin;
        EXPECT_EQ(Collision(edge, 450), EnemyColour(4));
        EXPECT_EQ(Collision(edge + 1, 450), ColorRgb(0, 0, 0));
        EXPECT_EQ(Layer(500 + c.size, 450), c.picture);
        EXPECT_EQ(Layer(500 + c.size + 1, 450), ColorRgb(0, 0, 0));
    }
}

TEST_F(SlimeTest, AHitMubIsKnockedBackThenSplitsIntoTwoGelsAndACloud) {
    struct Case {
        const char* what;
        int hurtMove;
        float wallX;  // a wall's left side east of it, 0 for none
        float splitX;
    };
    const Case cases[] = {
        {"no knock-back splits at once", 0, 0, 500},
        {"knocked east until the wall is near", kEast, 583, 550},
        {"a wall just beyond splits at once", kEast, 530, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every sprite and special slot is emptied between cases, so the Gel and Cloud counts
        // below start from zero.
        for (int i = 1; i <= kSlots; ++i) Sprites(i).Active = Specials(i).Active = 0;
        Sprite& s = Slime("Mub  ", 23, 0.5f, 100);
        s.Health = 1;
        s.Hurt = 1;
        s.HurtMove = static_cast<int16>(c.hurtMove);
        int frames = 0;
        // Runs until slot 4 no longer holds an active Mub, for at most 100 frames, so a Mub that
        // never splits ends the loop instead of hanging it.
        while (Sprites(4).Active == 1 && Sprites(4).Name == "Mub  " && frames < 100) {
            Fill(CollisionImage, ColorRgb(0, 0, 0));
            // The wall is repainted each frame because the collision layer is cleared just above;
            // it spans x from wallX to 700 and y from 300 to 600.
            if (c.wallX != 0) Paint(static_cast<int>(c.wallX), 300, 700, 600, ColorRgb(Collide::Wall, 0, 0));
            UpdateMub(4);
            if (Sprites(4).Name == "Mub  " && Sprites(4).Active == 1) {
                // While hurt, the Mub paints no box at its own centre.
                EXPECT_EQ(Collision(Sprites(4).XPos, Sprites(4).YPos), ColorRgb(0, 0, 0)) << "no hit box while hurt";
            }
            ++frames;
        }
        // The Mub is gone, and in its place are exactly two Gels and one Cloud special.
        EXPECT_EQ(Live("Mub  "), 0);
        EXPECT_EQ(Live("Gel  "), 2);
        EXPECT_EQ(LiveSpecials("Cloud"), 1);
        for (int i = 1; i <= kSlots; ++i)
            if (Sprites(i).Active == 1 && Sprites(i).Name == "Gel  ") {
                // Both Gels appear where the Mub ended: at 500 with no knock-back or with the wall
                // at 530, and at 550 when pushed east toward the wall at 583.
                EXPECT_EQ(Sprites(i).XPos, c.splitX);
                EXPECT_EQ(Sprites(i).YPos, 450);
                EXPECT_EQ(Sprites(i).Health, 1);
            }
        EXPECT_EQ(Game.LootRow, 0) << "a split is no kill";
    }
}

}  // namespace
