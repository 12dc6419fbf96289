// The one-eyed crab: its arrival, its fire cycle and the eye that alone lets
// an arrow in.
#include <cmath>
#include <map>

#include "core/Objects.h"
#include "objects/bosses/Bosses.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

class YovexTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int f = 1; f <= 8; ++f)
            for (int c = 1; c <= 2; ++c) YovexImages(f, c) = Solid(ColorRgb(200, 20 * f, 10 * c));
        FireballImage = Solid(ColorRgb(255, 0, 0));
        SpawnSprite("BYove", 123, 420, 0, 0, 0, 0);
    }
    static Sprite& Crab() { return Sprites(1); }
    static int Fireballs() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1 && Projectiles(i).Name == "FireB";
        return n;
    }
};

// It stands at the page's middle whatever X it was given, starts a sideways
// walk on its first update, and its first fireball comes 15 updates into the
// first fire cycle, which starts on that first update.
TEST_F(YovexTest, ArrivesWalksAndFiresItsFirstFireball) {
    EXPECT_EQ(Crab().XPos, 512);
    RandomSeed(3);
    Frames(UpdateYovex, 1, 1);
    EXPECT_EQ(Crab().Stage, 1);
    EXPECT_EQ(std::abs(Crab().MoveX), 2.0f);
    EXPECT_GE(Crab().MaxCount2, 50);
    for (int update = 2; update <= 16; ++update) {
        EXPECT_EQ(Fireballs(), 0) << update;
        Frames(UpdateYovex, 1, 1);
    }
    EXPECT_EQ(Fireballs(), 1);
}

// The eye: opening for one animation period of 16, open for ten (the weak
// point painted over the body), closing for one, then closed with the period
// back at 8. Closed, only the armoured body is painted.
TEST_F(YovexTest, TheEyeOpensForTenPeriodsAndOnlyThenShowsItsWeakPoint) {
    Frames(UpdateYovex, 1, 1);
    Crab().Misc = 1;
    Crab().MaxDelay = 16;
    Crab().Jumping = 0;
    std::map<int, int> updatesIn;
    for (int update = 0; update < 200 && !(Crab().Misc == 0 && updatesIn[3] > 0); ++update) {
        const int eye = Crab().Misc;
        Crab().Stage = 1;  // keep it walking on the spot: the eye runs on whatever the walk does
        Crab().Counter = 0;
        Frames(UpdateYovex, 1, 1);
        ++updatesIn[eye];
        const Colour eyePixel = Collision(Crab().XPos, Crab().YPos + Crab().Size / 2);
        const bool open = Crab().Misc == 2;
        EXPECT_EQ(eyePixel, open ? ColorRgb(252, 50, 1) : ColorRgb(255, 1, 1)) << update;
        EXPECT_EQ(Collision(Crab().XPos + 2 * Crab().Size, Crab().YPos), ColorRgb(255, 1, 1)) << update;
    }
    EXPECT_EQ(updatesIn[1], 16);
    EXPECT_EQ(updatesIn[2], 160);
    EXPECT_EQ(updatesIn[3], 16);
    EXPECT_EQ(Crab().MaxDelay, 8);
}

// Past a side margin it walks back inwards, whichever way it was going and
// however far past it stands (a knock or a new walk can leave it two steps
// out), instead of turning every update and shaking against the wall.
TEST_F(YovexTest, PastASideMarginItWalksBackInwards) {
    Frames(UpdateYovex, 1, 1);
    const float margin = 3.0f * float(Crab().Size);
    struct Case {
        const char* what;
        float x, moveX;
        int inwards;  // +1 right, -1 left
    } cases[] = {
        {"right, going right", Game.FieldRight - margin + 5, 2, -1},
        {"right, going left", Game.FieldRight - margin + 5, -2, -1},
        {"left, going left", Game.FieldLeft + margin - 5, -2, 1},
        {"left, going right", Game.FieldLeft + margin - 5, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crab().XPos = c.x;
        Crab().MoveX = c.moveX;
        Crab().Stage = 1;
        Crab().Counter = 0;
        Crab().MaxCount = 99;
        for (int update = 0; update < 8; ++update) Frames(UpdateYovex, 1, 1);
        EXPECT_GT((Crab().XPos - c.x) * float(c.inwards), 10.0f) << Crab().XPos;
    }
}

}  // namespace
