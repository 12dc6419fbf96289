// The flyers' slow-down, rest and speed-up, and the spinner's hit box.
#include "objects/enemies/Flyers.h"
#include "objects/enemies/enemy_frames_fixture.h"

namespace {

class FlyerTest : public EnemyFramesTest {
protected:
    // This places a flyer in slot 6 at (500, 450), facing east, in stage 1, moving at its full
    // speed. A "Vrill" gets 2 health and any other name gets 1.
    static Sprite& Flyer(const char* name, float speed, int size) {
        Sprite& s = PutSprite(6, name, 500, 450, size, kEast);
        s.Health = name == std::string_view("Vrill") ? 2 : 1;
        s.Damage = 1;
        s.Speed = speed;
        s.MoveX = speed;
        s.MaxCount = 79;
        s.WalkRange = 50;
        s.WalkBase = 30;
        s.MaxDelay = 3;
        s.Frame = 1;
        s.Stage = 1;
        s.Flying = 1;
        return s;
    }
};

// From the first slow-down step the cycle takes 725 frames back to cruising.
TEST_F(FlyerTest, ItSlowsDownInTwoStepsRestsAndSpeedsUpAgain) {
    struct Mark {
        int frame;  // frames run since the slow-down began
        int stage;
        float speed;
        int maxDelay;
    };
    // According to the marks, stage 3 halves the speed to 1.5 and doubles MaxDelay to 6, and stage
    // 5 halves and doubles again to 0.75 and 12. The rest in stage 8 lasts from frame 243 to 482.
    // Stages 11 and 13 then bring back 1.5/6 and 3/3, and frame 725 is in stage 1 again.
    const Mark marks[] = {
        {1, 3, 1.5f, 6},    {121, 4, 1.5f, 6},  {122, 5, 0.75f, 12}, {242, 7, 0.75f, 12}, {243, 8, 0.75f, 12},
        {482, 8, 0.75f, 12}, {483, 10, 0.75f, 12}, {484, 11, 1.5f, 6}, {604, 12, 1.5f, 6},  {605, 13, 3, 3},
        {724, 13, 3, 3},    {725, 1, 3, 3},
    };
    Sprite& s = Flyer("Skrae", 3, 14);
    // Starting in stage 2 means the first frame run is already stage 3, the first slow-down step.
    s.Stage = 2;
    int ran = 0;
    float restX = 0, restY = 0;
    int restFrame = 0;
    for (const Mark& m : marks) {
        for (; ran < m.frame; ++ran) {
            Frames(UpdateFlyer, 6, 1);
            // The first frame seen in stage 8 records the position and picture frame, and every
            // later stage-8 frame must match them.
            if (s.Stage == 8 && restFrame == 0) {
                restX = s.XPos;
                restY = s.YPos;
                restFrame = s.Frame;
            } else if (s.Stage == 8) {
                ASSERT_EQ(s.XPos, restX) << "a resting flyer stays put";
                ASSERT_EQ(s.YPos, restY);
                ASSERT_EQ(s.Frame, restFrame) << "and folds its wings";
            }
        }
        SCOPED_TRACE(m.frame);
        EXPECT_EQ(s.Stage, m.stage);
        EXPECT_FLOAT_EQ(s.Speed, m.speed);
        EXPECT_EQ(s.MaxDelay, m.maxDelay);
    }
}

TEST_F(FlyerTest, TheSpinnerCanBeHitOnlyWhileItRests) {
    struct Case {
        const char* name;
        int stage;
        bool box;
    };
    const Case cases[] = {
        {"Vrill", 1, false}, {"Vrill", 3, false}, {"Vrill", 13, false}, {"Vrill", 8, true},
        {"Skrae", 1, true},  {"Skrae", 8, true},  {"RSkra", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " stage " + std::to_string(c.stage));
        // With zero speed and MoveX the flyer stays at (500, 450), so the probes stay at fixed
        // points of its box.
        Sprite& s = Flyer(c.name, 0, 14);
        s.MoveX = 0;
        s.Stage = static_cast<int16>(c.stage);
        Frames(UpdateFlyer, 6, 1);
        // The box is coloured for slot 6 and reaches 6 pixels past the 14-pixel body: x 520 is
        // painted and 521 is not. A Vrill's box appears only in stage 8, while the other names get
        // one in every stage tested.
        const Colour expected = c.box ? EnemyColour(6) : ColorRgb(0, 0, 0);
        EXPECT_EQ(Collision(500, 450), expected);
        EXPECT_EQ(Collision(500 + 14 + 6, 450), expected) << "six pixels past its body";
        EXPECT_EQ(Collision(500 + 14 + 7, 450), ColorRgb(0, 0, 0));
    }
}

TEST_F(FlyerTest, AHitSpinnerFlashesInPlaceAndRestsOnWhereItWas) {
    Sprite& s = Flyer("Vrill", 0.5f, 22);
    s.Stage = 8;
    s.Frame2 = 100;
    s.Health = 1;
    s.Hurt = 1;
    s.HurtMove = kEast;
    // A hurt spinner resting in stage 8 flashes for 16 frames with no box. It is not pushed east,
    // and Frame2 stays at 100. On the 17th frame Frame2 counts up again and the box comes back.
    for (int f = 1; f <= 16; ++f) {
        Frames(UpdateFlyer, 6, 1);
        ASSERT_EQ(Collision(500, 450), ColorRgb(0, 0, 0)) << "no hit box while flashing";
    }
    EXPECT_EQ(s.Hurt, 0);
    EXPECT_EQ(s.XPos, 500) << "no knock-back";
    EXPECT_EQ(s.Frame2, 100) << "the flash does not count toward the rest";
    Frames(UpdateFlyer, 6, 1);
    EXPECT_EQ(s.Frame2, 101);
    EXPECT_EQ(Collision(500, 450), EnemyColour(6));
}

}  // namespace
