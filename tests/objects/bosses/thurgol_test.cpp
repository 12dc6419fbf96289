// The bomb-eating lizard: it swallows a bomb in its path, is stunned by a
// blast, and only a stab while stunned or two swallows end it.
#include "objects/bosses/Bosses.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

constexpr float kX = 500, kY = 500;

class ThurgolTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        for (int d = 1; d <= 4; ++d)
            for (int f = 1; f <= 3; ++f) ThurgolImages(d, f) = Solid(ColorRgb(40 * f, 90, 90));
        for (int f = 1; f <= 3; ++f) DeathImages(f) = Solid(ColorRgb(1, 1, 1));
        SpawnSprite("Thurg", kX, kY, 0, 0, 0, 0);
        Lizard().Direction = kEast;
        Lizard().MoveX = 1.8f;
        Lizard().MoveY = 0;
        Lizard().MaxCount = 500;  // one long walk east
    }
    static Sprite& Lizard() { return Sprites(1); }
    template <typename Paint>
    static void Pass(Paint paint) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        paint();
        UpdateThurgol(1);
    }
    static void Pass() {
        Pass([] {});
    }
    static void Box(float x1, float y1, float x2, float y2, Colour c) {
        ImageSetDest(CollisionImage);
        DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
    }
};

// Walking it has no box at all: nothing the hero does can reach it.
TEST_F(ThurgolTest, WalkingItPaintsNothing) {
    for (int i = 0; i < 30; ++i) {
        Pass();
        EXPECT_EQ(Collision(Lizard().XPos, Lizard().YPos), ColorRgb(0, 0, 0)) << i;
    }
    EXPECT_GT(Lizard().XPos, kX);
    EXPECT_EQ(Lizard().Health, 2);
}

// A bomb in front of its mouth (not under a corner) is swallowed: 60 passes
// standing on the swallow picture, the bomb gone without exploding, then one
// point of health less and the hero's items free again. Two swallows kill it.
TEST_F(ThurgolTest, SwallowsTwoBombsAndDies) {
    for (int bomb = 1; bomb <= 2; ++bomb) {
        SCOPED_TRACE(bomb);
        Weapons(3).Active = 1;
        Player.SecondaryAttacking = 1;
        const float mouth = Lizard().XPos + Lizard().Size;
        Pass([mouth] { Box(mouth, kY - 10, mouth + 40, kY + 10, ColorRgb(40, 0, 200)); });
        ASSERT_EQ(Lizard().Hurt, 1);
        const float x = Lizard().XPos;
        for (int i = 1; i <= 60; ++i) {
            Pass();
            EXPECT_EQ(Weapons(3).Active, 0);
            EXPECT_EQ(Lizard().XPos, x);
            EXPECT_EQ(Player.SecondaryAttacking, i < 60 ? 1 : 0) << i;
        }
        EXPECT_EQ(Lizard().Hurt, 0);
        EXPECT_EQ(Lizard().Health, 2 - bomb);
    }
}

// A blast at a corner stuns it for 120 passes, in which it stands, paints the
// sword-only box, and a stab kills it with "Hit".
TEST_F(ThurgolTest, ABlastStunsItAndAStabThenKills) {
    PutSpecial(5, "Cloud", 4);
    const float s = Lizard().Size;
    Pass([s] { Box(kX + s - 2, kY + s - 2, kX + s + 2, kY + s + 2, ColorRgb(70, 0, 5)); });
    EXPECT_EQ(Lizard().Stunned, 120);
    EXPECT_EQ(Lizard().Health, 2);
    const float x = Lizard().XPos;
    for (int i = 0; i < 119; ++i) {
        Pass();
        EXPECT_EQ(Lizard().XPos, x);
        EXPECT_EQ(Collision(x, kY), ColorRgb(251, 0, 1)) << i;
    }
    Pass();
    EXPECT_EQ(Lizard().Stunned, 0);
    EXPECT_EQ(Collision(x, kY), ColorRgb(0, 0, 0));

    Lizard().Stunned = 50;
    Lizard().Hurt = 1;  // the sword's stab on its box
    Hush();
    Pass();
    EXPECT_EQ(Lizard().Health, 0);
    EXPECT_TRUE(Played(kHitSound));
}

}  // namespace
