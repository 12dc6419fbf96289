// The standing fire: its flicker, its burns on the hero and on enemies, and
// how it goes out.
#include <gtest/gtest.h>

#include "core/Math.h"
#include "core/Objects.h"
#include "core/Update.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemies_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "objects/player/Shield.h"
#include "sprites/Hits.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

class StandingFireTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        Overworld();
        FireImages(1) = Picture();
        FireImages(2) = Picture();
        Player.XPos = 100;
        Player.YPos = 700;
        SpawnSprite("KFire", kX, kY, 0, 0, 0, 0);
    }
    static Sprite& Fire() { return Sprites(1); }
    // A frame's sprite pass with `paint` laid on the fresh collision image first.
    template <typename Paint>
    static void Frame(Paint paint) {
        ClearCollision();
        paint();
        UpdateSprites();
    }
    static void Frame() {
        Frame([] {});
    }
};

TEST_F(StandingFireTest, FlickersEverySixthFrameAndPaintsASwordImmuneBox) {
    for (int frame = 1; frame <= 13; ++frame) {
        Frame();
        EXPECT_EQ(Fire().Frame, frame < 6 ? 1 : frame < 12 ? 2 : 1) << frame;
    }
    const int s = Fire().Size;
    EXPECT_EQ(Collision(static_cast<int>(kX) - s, static_cast<int>(kY) - s), ColorRgb(251, 0, 1));
    EXPECT_EQ(Collision(static_cast<int>(kX) + s, static_cast<int>(kY) + s), ColorRgb(251, 0, 1));
    EXPECT_EQ(Fire().XPos, kX);
}

// The hero under a corner takes 1 and is thrown back against his facing;
// while that is pending, another touch adds nothing.
TEST_F(StandingFireTest, BurnsTheHeroOnce) {
    const int s = Fire().Size;
    Player.Direction = 2;
    Frame([s] { Dot(static_cast<int>(kX) + s, static_cast<int>(kY) + s, ColorRgb(0, 254, 4)); });
    EXPECT_EQ(Player.IsHurt, 1);
    EXPECT_EQ(Player.ThrowbackDirection, 4);
    Player.IsHurt = 0.5f;
    Player.ThrowbackDirection = 0;
    Frame([s] { Dot(static_cast<int>(kX) + s, static_cast<int>(kY) + s, ColorRgb(0, 254, 4)); });
    EXPECT_EQ(Player.IsHurt, 0.5f);
    EXPECT_EQ(Player.ThrowbackDirection, 0);
}

// An enemy under a corner loses 1 a frame and is thrown back the way it came;
// with two, the one at the last corner (top-left, top-right, bottom-left,
// bottom-right) burns. A hero on another corner spares them both.
TEST_F(StandingFireTest, BurnsTheLastEnemyUnderItsCorners) {
    const struct {
        bool hero;
        int burnt;  // 0: none
    } cases[] = {{false, 8}, {true, 0}};
    for (const auto& c : cases) {
        Sprite& a = PutSprite(7, "RVosk", 0, 0, 10, 3);
        Sprite& b = PutSprite(8, "RVosk", 0, 0, 10, 1);
        a.Health = b.Health = 5;
        const int s = Fire().Size;
        Player.IsHurt = 0;
        ClearCollision();
        Dot(static_cast<int>(kX) + s, static_cast<int>(kY) - s, ColorRgb(254, 1, 7));  // top-right
        Dot(static_cast<int>(kX) + s, static_cast<int>(kY) + s, ColorRgb(254, 1, 8));  // bottom-right
        if (c.hero) Dot(static_cast<int>(kX) - s, static_cast<int>(kY) + s, ColorRgb(0, 254, 2));
        UpdateFire(1);  // not through the dispatcher: the two stand-ins stay put
        EXPECT_EQ(b.Health, c.burnt == 8 ? 4 : 5) << c.hero;
        EXPECT_EQ(b.Hurt, c.burnt == 8 ? 1 : 0) << c.hero;
        EXPECT_EQ(a.Health, 5) << c.hero;
        if (c.burnt == 8) {
            EXPECT_EQ(b.HurtMove, 3);
        }
    }
}

// A sword stroke, or any hurt, puts it out: the next frame it is neither drawn nor painted, and
// the frame after that it is gone. A bomb blast on a corner does it too,
// though the fire still shows in that frame.
TEST_F(StandingFireTest, GoesOutWhenHurt) {
    Frame();
    Hush();
    float x = kX - 20, y = kY;  // the stroke's test point lands on the centre
    CheckSwordHit(x, y, 2, 1);
    EXPECT_EQ(Fire().Hurt, 1);
    EXPECT_EQ(Fire().Health, 1);
    EXPECT_FALSE(Played(kHitSound));
    Frame();
    EXPECT_EQ(Fire().Active, 1);
    EXPECT_EQ(Collision(static_cast<int>(kX), static_cast<int>(kY)), ColorRgb(0, 0, 0));
    Frame();
    EXPECT_NE(Fire().Name, "KFire");

    ClearAllObjects();
    SpawnSprite("KFire", kX, kY, 0, 0, 0, 0);
    PutSpecial(3, "Cloud", 4);
    const int s = Fire().Size;
    Frame([s] { Dot(static_cast<int>(kX) - s, static_cast<int>(kY) - s, ColorRgb(70, 0, 3)); });
    EXPECT_EQ(Collision(static_cast<int>(kX), static_cast<int>(kY)), ColorRgb(251, 0, 1));
    Frame();
    EXPECT_NE(Fire().Name, "KFire");
}

// The hero's shots pass through it.
TEST_F(StandingFireTest, ShotsPassThrough) {
    Frame();
    for (const char* code : {"RArro", "RBoom", "Magic"}) {
        Projectile& p = PutProjectile(2, code, kX, kY, 2, 1);
        p.Damage = 2;
        p.Stage = 1;
        CheckProjectileHit(2);
        EXPECT_EQ(p.Active, 1) << code;
        EXPECT_EQ(Fire().Hurt, 0) << code;
        EXPECT_EQ(Fire().Health, 1) << code;
    }
}

}  // namespace
