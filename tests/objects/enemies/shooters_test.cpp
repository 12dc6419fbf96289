// The walk-pause-shoot enemies and their shots: the shot moment of the pause,
// the random draws, the flights, the shield, and the Fenkar's wait for its own
// boomerang.
#include <gtest/gtest.h>

#include <string>

#include "core/Math.h"
#include "core/Objects.h"
#include "objects/enemies/enemies_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "sprites/Hits.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"

namespace {

const float kStepX[] = {0, 0, 1, 0, -1}, kStepY[] = {0, -1, 0, 1, 0};

class ShootersTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        Overworld();
        for (int d = 1; d <= 4; ++d) {
            for (int f = 1; f <= 4; ++f) {
                PindrelImages(d, f) = GrudlinImages(d, f) = QarnelImages(d, f) = FenkarImages(d, f) = Picture();
            }
            for (int v = 1; v <= 6; ++v) SwordImages(d, v) = Picture();
            for (int k = 1; k <= 3; ++k) ArrowImages(d, k) = Picture();
        }
        for (int f = 1; f <= 8; ++f) BoomerangImages(f, 1) = BoomerangImages(f, 2) = Picture();
        PindRockImage = Picture();
        Player.XPos = 100;  // far from every shot of these tests
        Player.YPos = 700;
    }

    // A shooter standing in the open at the start of a pause of `paused` frames.
    static Sprite& Shooter(const char* code, int paused, int direction = 2) {
        SpawnSprite(code, kX, kY, direction, 0, 0, 0);
        Sprite& s = Sprites(1);
        s.Direction = static_cast<int16>(direction);
        s.MoveX = kStepX[direction] * s.Speed;
        s.MoveY = kStepY[direction] * s.Speed;
        s.Paused = static_cast<int16>(paused);
        return s;
    }
    static void Frame() {
        ClearCollision();
        UpdateSprites();
        UpdateProjectiles();
    }
    static int LiveShots() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i) n += Projectiles(i).Active == 1;
        return n;
    }
};

struct ShooterCase {
    const char* code;
    const char* shot;
    bool everyPause;  // shoots in every pause, or only in some
};
constexpr ShooterCase kShooters[] = {
    {"RPind", "PindR", false}, {"BPind", "PindR", false}, {"RGrud", "RArro", false}, {"BGrud", "RArro", false},
    {"RQarn", "RSwor", true},  {"BQarn", "BSwor", true},  {"RFenk", "RBoom", false}, {"BFenk", "BBoom", false},
};

// Over many pauses of 15 to 19 frames, a shot comes only on the frame the
// count reaches 10, from the shooter's centre in its direction, already one
// step on; a Qarnel shoots every time, the others only now and then.
TEST_F(ShootersTest, TheShotComesOnlyAtCountTen) {
    for (const ShooterCase& c : kShooters) {
        RandomSeed(11);
        int shots = 0;
        constexpr int kPauses = 40;
        for (int n = 0; n < kPauses; ++n) {
            ClearAllObjects();
            const int paused = 15 + n % 5;
            const int direction = 1 + n % 4;
            Shooter(c.code, paused, direction);
            for (int frame = 1; frame <= paused; ++frame) {
                const int before = LiveShots();
                Frame();
                if (LiveShots() == before) continue;
                ++shots;
                EXPECT_EQ(frame, paused - 10) << c.code;
                EXPECT_EQ(Sprites(1).Paused, 10) << c.code;
                const Projectile& p = Projectiles(1);
                EXPECT_EQ(p.Name, c.shot) << c.code;
                EXPECT_EQ(p.Direction, direction) << c.code;
                EXPECT_EQ(p.XPos, kX + kStepX[direction] * p.Speed) << c.code;
                EXPECT_EQ(p.YPos, kY + kStepY[direction] * p.Speed) << c.code;
            }
            // the pause is over where it began: the shooter walks on only now
            EXPECT_EQ(Sprites(1).XPos, kX) << c.code;
            EXPECT_EQ(Sprites(1).Paused, 0) << c.code;
        }
        if (c.everyPause) {
            EXPECT_EQ(shots, kPauses) << c.code;
        } else {
            EXPECT_GT(shots, 0) << c.code;
            EXPECT_LT(shots, kPauses) << c.code;
        }
    }
}

// The Pindrel and Grudlin draw on every pausing frame, the Fenkar once per
// pause and the Qarnel never: a seeded run depends on it.
TEST_F(ShootersTest, RandomDrawsPerPause) {
    const struct {
        const char* code;
        int draws;  // in a pause of 15 frames
    } cases[] = {{"RPind", 15}, {"BGrud", 15}, {"RQarn", 0}, {"BFenk", 1}};
    for (const auto& c : cases) {
        ClearAllObjects();
        Shooter(c.code, 15);
        RandomSeed(3);
        for (int frame = 0; frame < 15; ++frame) {
            ClearCollision();
            UpdateSprites();
        }
        const float next = RandomNext();
        RandomSeed(3);
        for (int i = 0; i < c.draws; ++i) RandomNext();
        EXPECT_EQ(RandomNext(), next) << c.code;
    }
}

// A hurt shooter stands still: its pause does not count on.
TEST_F(ShootersTest, TheFlashHoldsThePause) {
    for (const ShooterCase& c : kShooters) {
        ClearAllObjects();
        Sprite& s = Shooter(c.code, 12);
        s.Health = 10;
        s.Hurt = 1;
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(s.Paused, 12) << c.code;
        EXPECT_EQ(LiveShots(), 0) << c.code;
    }
}

// Each shot flies its speed a frame and passes walls and enemies.
TEST_F(ShootersTest, ShotsFlyStraightThroughWallsAndEnemies) {
    const struct {
        const char* code;
        int speed;
    } cases[] = {{"PindR", 10}, {"RArro", 8}, {"RSwor", 10}, {"BSwor", 10}, {"RBoom", 6}, {"BBoom", 6}};
    for (const auto& c : cases) {
        for (int d = 1; d <= 4; ++d) {
            ClearAllObjects();
            SpawnSprite(c.code, kX, kY, d, 0, 0, 0);
            Projectile& p = Projectiles(1);
            for (int i = 1; i <= 3; ++i) {
                ClearCollision();
                // a wall and an enemy right where the shot lands
                Paint(static_cast<int>(p.XPos + kStepX[d] * c.speed) - 2, static_cast<int>(p.YPos + kStepY[d] * c.speed) - 2,
                      static_cast<int>(p.XPos + kStepX[d] * c.speed) + 2, static_cast<int>(p.YPos + kStepY[d] * c.speed) + 2,
                      i == 2 ? ColorRgb(254, 1, 9) : ColorRgb(20, 0, 20));
                UpdateProjectiles();
            }
            ASSERT_EQ(p.Active, 1) << c.code << d;
            EXPECT_EQ(p.XPos, kX + 3 * kStepX[d] * c.speed) << c.code << d;
            EXPECT_EQ(p.YPos, kY + 3 * kStepY[d] * c.speed) << c.code << d;
        }
    }
}

// The rock and the beam fly until their centre is more than 20 pixels past a
// dungeon room's field.
TEST_F(ShootersTest, RockAndBeamLeaveTheField) {
    DungeonRoom();
    const struct {
        int direction;
        float lastX, lastY;  // the last centre still in flight, from (500, 480)
    } ways[] = {{1, 500, 290}, {2, 910, 480}, {3, 500, 680}, {4, 110, 480}};
    for (const char* code : {"PindR", "RSwor", "BSwor"}) {
        for (const auto& w : ways) {
            ClearAllObjects();
            SpawnSprite(code, kX, kY, w.direction, 0, 0, 0);
            Projectile& p = Projectiles(1);
            float x = 0, y = 0;
            for (int i = 0; i < 100 && p.Active == 1; ++i) {
                x = p.XPos;
                y = p.YPos;
                ClearCollision();
                UpdateProjectiles();
            }
            EXPECT_EQ(p.Active, 0) << code << w.direction;
            EXPECT_EQ(x, w.lastX) << code << w.direction;
            EXPECT_EQ(y, w.lastY) << code << w.direction;
        }
    }
}

// The hero's shield, facing the shot, stops a rock and an arrow; a sword beam
// only with the magic shield. A swing opens the guard.
TEST_F(ShootersTest, TheShieldStopsWhatItMay) {
    const struct {
        const char* code;
        int magicShield, swinging;
        float hurt;  // 0: stopped
    } cases[] = {
        {"PindR", 0, 0, 0}, {"PindR", 0, 1, 1}, {"RArro", 0, 0, 0}, {"RSwor", 0, 0, 2},
        {"BSwor", 0, 0, 4}, {"RSwor", 1, 0, 0}, {"BSwor", 1, 1, 4}, {"RBoom", 0, 1, 1},
    };
    for (const auto& c : cases) {
        ClearAllObjects();
        Hush();
        Player.IsHurt = 0;
        Player.Direction = 4;  // facing the shot that flies east
        Player.HaveMagicShield = static_cast<int16>(c.magicShield);
        Player.PrimaryAttacking = static_cast<int16>(c.swinging);
        SpawnSprite(c.code, kX, kY, 2, 0, 0, 0);
        Paint(505, 470, 520, 490, ColorRgb(0, 254, 4));  // the hero's west side
        UpdateProjectiles();
        EXPECT_EQ(Projectiles(1).Active, 0) << c.code;
        EXPECT_EQ(Player.IsHurt, c.hurt) << c.code << c.magicShield << c.swinging;
        EXPECT_EQ(Played(kShieldSound), c.hurt == 0) << c.code;
    }
}

// ---- the Fenkar and its boomerang

class FenkarTest : public ShootersTest {
protected:
    // A Fenkar in slot 1 that has thrown: its boomerang in projectile slot 1.
    static Sprite& Waiting() {
        ClearAllObjects();
        Sprite& f = Shooter("RFenk", 0);
        f.Attacking = 1;
        SpawnSprite("RBoom", kX, kY - 100, 1, 1, 0, 0);
        EXPECT_EQ(f.BoomerangSlot, 1);
        return f;
    }
};

// It waits while, and only while, the slot holds its own boomerang; the frame
// it sees the slot free it stands, and walks from the next.
TEST_F(FenkarTest, WaitsOnlyForItsOwnBoomerang) {
    const struct {
        const char* what;
        const char* name;
        int thrower, fromPlayer;
        bool waits;
    } cases[] = {
        {"its own boomerang", "RBoom", 1, 0, true},
        {"another Fenkar's boomerang", "RBoom", 2, 0, false},
        {"the hero's boomerang", "BBoom", 1, 1, false},
        {"an arrow", "RArro", 1, 0, false},
        {"nothing", "", 1, 0, false},
    };
    for (const auto& c : cases) {
        Sprite& f = Waiting();
        Projectile& p = Projectiles(1);
        p = Projectile{};
        if (*c.name != '\0') {
            p = PutProjectile(1, c.name, 800, 300, 1, c.fromPlayer);
            p.MobControl = static_cast<float>(c.thrower);
        }
        ClearCollision();
        UpdateSprites();
        EXPECT_EQ(f.Attacking, c.waits ? 1 : 0) << c.what;
        EXPECT_EQ(f.XPos, kX) << c.what;
        ClearCollision();
        UpdateSprites();
        EXPECT_EQ(f.XPos, c.waits ? kX : kX + 2) << c.what;
    }
}

// A hurt Fenkar loses its boomerang for good: the slot is freed as any
// removal frees it, so a later shot there inherits no motion.
TEST_F(FenkarTest, AHitTakesItsBoomerang) {
    Sprite& f = Waiting();
    f.Health = 10;
    f.Hurt = 1;
    ClearCollision();
    UpdateSprites();
    const Projectile& p = Projectiles(1);
    EXPECT_EQ(p.Active, 0);
    EXPECT_EQ(p.MoveY, 0);
    EXPECT_EQ(p.Stage, 0);
    EXPECT_EQ(f.Attacking, 0);
}

// A boomerang that ends on the hero, on his body or on the shield on its way
// home, ends its thrower's pause at once; one turned by the shield does not.
TEST_F(FenkarTest, ABoomerangEndingOnTheHeroReleasesItsThrower) {
    const struct {
        int stage, facing;
        bool removed;
    } cases[] = {{1, 3, true}, {2, 3, true}, {2, 1, true}, {1, 1, false}};
    for (const auto& c : cases) {
        Sprite& f = Waiting();
        f.Paused = 8;
        Projectile& b = Projectiles(1);
        b.Stage = static_cast<int16>(c.stage);
        Player.IsHurt = 0;
        Player.PrimaryAttacking = 0;
        Player.Direction = static_cast<int16>(c.facing);
        Fill(CollisionImage, 0);
        Dot(static_cast<int>(b.XPos), static_cast<int>(b.YPos), ColorRgb(0, 254, 1));  // the hero's north side
        CheckProjectileHit(1);
        EXPECT_EQ(b.Active, c.removed ? 0 : 1) << c.stage << c.facing;
        EXPECT_EQ(f.Paused, c.removed ? 0 : 8) << c.stage << c.facing;
    }
}

}  // namespace
