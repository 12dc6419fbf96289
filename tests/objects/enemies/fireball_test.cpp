// The fireball: aimed once at launch, the three-ball fan, the distance-0
// launch, the field edges and meeting the hero.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Collide.h"
#include "core/Objects.h"
#include "objects/enemies/Fireball.h"
#include "objects/enemies/enemies_fixture.h"

namespace {

// Each test starts from this fixture: the fireball gets a picture, the play field gets fixed
// bounds, and projectile slots 1 to 3 are emptied so that no ball left by an earlier test is
// updated.
class FireballTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        FireballImage = Picture();
        // a dungeon room's play field
        Game.FieldLeft = 123;
        Game.FieldRight = 892;
        Game.FieldTop = 306;
        Game.FieldBottom = 667;
        for (int i = 1; i <= 3; ++i) RemoveProjectile(i);
    }

    // Slot 1 is taken with zero movement, and InitFireball prepares it. Aiming waits for the first
    // UpdateFireball, which the cases below check through Stage and MoveX/MoveY.
    static Projectile& Launch(float x, float y) {
        Projectile& p = PutProjectile(1, "FireB", x, y, 0, 0);
        InitFireball(p, 1, SpawnArgs{"FireB", x, y});
        return p;
    }
};

TEST_F(FireballTest, AimedOnceAtLaunchAndFannedByTheVolley) {
    struct Case {
        const char* what;
        float fromX, fromY;
        bool fan;
        float moveX[3], moveY[3];
    };
    Player.XPos = 500;
    Player.YPos = 400;
    // With the hero at (500, 400) and speed 6, a ball from (400, 300) sees an offset of (100,
    // 100), scaled to length 6, so it moves 6/√2 on each axis. In both volleys the three balls
    // take the single ball's MoveY plus -1, 0 and +1. A ball launched at distance 0 gets (0, 6)
    // and never a NaN.
    const Case cases[] = {
        {"straight below the hero", 500, 500, false, {0}, {-6}},
        {"volley straight below", 500, 500, true, {0, 0, 0}, {-7, -6, -5}},
        {"volley level with the hero", 300, 400, true, {6, 6, 6}, {-1, 0, 1}},
        {"on a diagonal", 400, 300, false, {6 / std::sqrt(2.0f)}, {6 / std::sqrt(2.0f)}},
        {"launched right on the hero: drops", 500, 400, false, {0}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The volley fills slots 1 to 3 and the balls are read back from them, so each case starts
        // with all three empty.
        for (int i = 1; i <= 3; ++i) RemoveProjectile(i);
        const int balls = c.fan ? 3 : 1;
        if (c.fan) {
            SpawnFireballFan(SpawnArgs{"TFire", c.fromX, c.fromY});
        } else {
            Launch(c.fromX, c.fromY);
        }
        // The first update aims and steps. After the hero moves 40 pixels the second update must
        // keep the same MoveX/MoveY, so each ball ends exactly two steps from where it started.
        for (int i = 1; i <= balls; ++i) UpdateFireball(i);
        // the hero steps aside: the balls fly on as aimed
        Player.XPos += 40;
        for (int i = 1; i <= balls; ++i) UpdateFireball(i);
        // The hero goes back to (500, 400) so the next case aims at the same point.
        Player.XPos -= 40;
        for (int i = 0; i < balls; ++i) {
            const Projectile& p = Projectiles(i + 1);
            EXPECT_EQ(1, p.Stage);
            EXPECT_NEAR(c.moveX[i], p.MoveX, 1e-4) << "ball " << i + 1;
            EXPECT_NEAR(c.moveY[i], p.MoveY, 1e-4) << "ball " << i + 1;
            EXPECT_FALSE(std::isnan(p.XPos) || std::isnan(p.YPos));
            EXPECT_NEAR(c.fromX + 2 * c.moveX[i], p.XPos, 1e-3);
            EXPECT_NEAR(c.fromY + 2 * c.moveY[i], p.YPos, 1e-3);
        }
    }
}

TEST_F(FireballTest, RemovedTwentyPixelsPastTheRoom) {
    // The removal bound is 20 pixels outside each field edge. On the left, 123 - 20 = 103: a ball
    // at 109 stepping -6 lands on 103 and stays, while one at 108.9 reaches 102.9 and is removed.
    // The right bound (912), top bound (286) and bottom bound (687) are checked the same way.
    struct Case {
        float x, y, moveX, moveY;
        bool gone;
    };
    // moving shots placed one step before each bound
    const Case cases[] = {
        {109, 450, -6, 0, false}, {108.9f, 450, -6, 0, true}, {906, 450, 6, 0, false}, {906.1f, 450, 6, 0, true},
        {500, 292, 0, -6, false}, {500, 291.9f, 0, -6, true}, {500, 681, 0, 6, false}, {500, 681.1f, 0, 6, true},
    };
    Player.XPos = 10;  // far away: the hit test sees nothing
    Player.YPos = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Projectile& p = Launch(c.x, c.y);
        // Stage 1 marks the ball as already aimed, so it flies with the move set here and does not
        // aim at the hero.
        p.Stage = 1;
        p.MoveX = c.moveX;
        p.MoveY = c.moveY;
        UpdateFireball(1);
        EXPECT_EQ(c.gone ? 0 : 1, Projectiles(1).Active);
    }
}

TEST_F(FireballTest, MeetingTheHero) {
    struct Case {
        const char* what;
        int facing, magicShield, attacking;
        bool blocked;
    };
    const Case cases[] = {
        {"magic shield facing it", 2, 1, 0, true},
        {"no magic shield", 2, 0, 0, false},
        {"facing away", 4, 1, 0, false},
        {"swinging the sword", 2, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearCollision();
        Hush();
        Player.XPos = 500;
        Player.YPos = 450;
        Player.IsHurt = 0;
        Player.ThrowbackDirection = 0;
        Player.Direction = static_cast<int16>(c.facing);
        Player.HaveMagicShield = static_cast<int16>(c.magicShield);
        Player.PrimaryAttacking = static_cast<int16>(c.attacking);
        // the hero's right side, where the ball lands after one step
        Paint(506, 440, 526, 460, ColorRgb(Collide::Free, Collide::HeroGreen, 2));
        // The ball flies from x 530 toward the hero at 500, so one step of -6 puts it at 524,
        // inside the painted box that runs from 506 to 526.
        Launch(530, 450);
        UpdateFireball(1);
        // The ball is removed in every case. Only a magic shield, facing 2 and no sword swing
        // together block it; otherwise the hero is hurt and thrown back in direction 4.
        EXPECT_EQ(0, Projectiles(1).Active);
        EXPECT_EQ(c.blocked, Played(kShieldSound));
        EXPECT_EQ(c.blocked ? 0 : 1, Player.IsHurt);
        EXPECT_EQ(c.blocked ? 0 : 4, Player.ThrowbackDirection);
    }
    Player.PrimaryAttacking = 0;
}

TEST_F(FireballTest, ThreeRandomDrawsEveryFrameAlsoWhenRemoved) {
    // Two seeded runs, one of them losing its ball off the field on the
    // first frame, leave the random generator at the same point.
    Player.XPos = 10;
    Player.YPos = 10;
    // Each run seeds 7 and makes one update, then reads the next random value. Equal values show
    // that the removed ball used the same draws as the flying one.
    const auto drawAfter = [](float x) {
        RandomSeed(7);
        Projectile& p = Launch(x, 450);
        p.Stage = 1;
        p.MoveX = -6;
        UpdateFireball(1);
        return RandomNext();
    };
    const float flying = drawAfter(500);
    EXPECT_EQ(1, Projectiles(1).Active);
    // From x 100 a step of -6 reaches 94, past the left bound of 103, so this ball is removed on
    // its first frame. The ball from 500 stays.
    const float removed = drawAfter(100);
    EXPECT_EQ(0, Projectiles(1).Active);
    EXPECT_EQ(flying, removed);
}

}  // namespace
