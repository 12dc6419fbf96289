// The flame's and the shots' hit tests, with the enemies' armour as a table
// of cases.
#include <gtest/gtest.h>

#include "sprites/Hits.h"
#include "sprites/sprites_fixture.h"

namespace {

// The shot and the enemy's collision dot are both put at this point, so the shot's hit test reads
// the dot's colour.
constexpr float kX = 400, kY = 450;  // where the shot is
// Passed as the third component of the dot's colour, so the dot names the sprite in this slot.
constexpr int kEnemySlot = 5;
// The slot of the one shot that each test builds and hands to CheckProjectileHit.
constexpr int kShotSlot = 2;

// Each test puts one enemy and one shot on the same point, then checks what a single hit test did
// to both.
class ProjectileHitTest : public SpritesTest {
protected:
    // The health is set to 10 so a table row can give its loss as 10 minus the health afterwards.
    // The red and green of the painted dot pick the body class that the shot's hit test reads.
    static Sprite& EnemyUnderShot(const char* name, int red, int green, int direction = 3) {
        Sprite& e = PutSprite(kEnemySlot, name, kX, kY, 10, direction);
        e.Health = 10;
        Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(red, green, kEnemySlot));
        return e;
    }
    // Stage 1 marks a shot on its way out; the boomerang tests read a Stage of 2 as turned for
    // home. A fromPlayer of 1 makes it the hero's shot, and 0 an enemy's.
    static Projectile& Shot(const char* name, int direction, int damage, int fromPlayer = 1) {
        Projectile& p = PutProjectile(kShotSlot, name, kX, kY, direction, fromPlayer);
        p.Damage = static_cast<int16>(damage);
        p.Stage = 1;
        return p;
    }
};

// ---- the hero's shots against the armour

struct ArmourCase {
    // The class painted under the shot: red 251 to 255 picks an armour row, and green tells plain
    // enemies (1) from snake segments (0).
    int red, green;
    const char* enemy;
    // Only the Voskar rows depend on it: their shot is blocked only when its direction is the
    // opposite of this one.
    int enemyDirection;
    const char* shot;
    // When the shot hurts, this is also the enemy's expected HurtMove.
    int shotDirection;
    int damage;
    // Hurts means health is lost and Hurt is 1. Blocked means the shield sound plays and the shot
    // ends. Passes means the shot stays active and nothing is hurt.
    enum { Hurts, Blocked, Passes } outcome;
    int healthLost;
};

// The Yovex rows deal 2 or 4 yet cost 1 each. For the Voskar, facings 3/1 and 4/2 are opposite
// pairs, so facing 3 blocks a direction-1 shot, while shots of direction 3 (from behind) or 2
// (from the side) hurt it.
const ArmourCase kArmourCases[] = {
    // The Yovex's weak point: every arrow, and exactly 1 health whatever it deals.
    {252, 50, "RYove", 3, "RArro", 1, 2, ArmourCase::Hurts, 1},
    {252, 50, "BYove", 3, "BArro", 1, 4, ArmourCase::Hurts, 1},
    {252, 50, "BYove", 3, "Magic", 1, 4, ArmourCase::Blocked, 0},
    // The final boss: the silver arrow only.
    {253, 1, "Vrask", 3, "BArro", 2, 4, ArmourCase::Hurts, 4},
    {253, 1, "Vrask", 3, "RArro", 2, 2, ArmourCase::Blocked, 0},
    {253, 1, "Vrask", 3, "Magic", 2, 4, ArmourCase::Blocked, 0},
    // Ordinary enemies and snake segments: anything.
    {254, 1, "Rope ", 3, "RArro", 4, 2, ArmourCase::Hurts, 2},
    {254, 1, "Rope ", 3, "Magic", 4, 4, ArmourCase::Hurts, 4},
    {254, 0, "FSnak", 3, "RArro", 4, 2, ArmourCase::Hurts, 2},
    // The Voskar stops what flies at its face, not what comes from behind or the side.
    {254, 1, "RVosk", 3, "RArro", 1, 2, ArmourCase::Blocked, 0},
    {254, 1, "BVosk", 4, "RArro", 2, 2, ArmourCase::Blocked, 0},
    {254, 1, "RVosk", 1, "RArro", 3, 2, ArmourCase::Blocked, 0},
    {254, 1, "RVosk", 2, "Magic", 4, 4, ArmourCase::Blocked, 0},
    {254, 1, "RVosk", 3, "RArro", 3, 2, ArmourCase::Hurts, 2},
    {254, 1, "RVosk", 3, "RArro", 2, 2, ArmourCase::Hurts, 2},
    // Bodies no shot hurts.
    {255, 1, "RMagr", 3, "BArro", 1, 4, ArmourCase::Blocked, 0},
    {255, 1, "BYove", 3, "RArro", 1, 2, ArmourCase::Blocked, 0},
    // Targets of class 251 let every shot through.
    {251, 0, "Thurg", 3, "BArro", 1, 4, ArmourCase::Passes, 0},
};

TEST_F(ProjectileHitTest, ArmourOfEachEnemyClass) {
    for (const ArmourCase& c : kArmourCases) {
        // Clears the sound record so that Played reports only this row's sounds.
        Hush();
        Sprite& e = EnemyUnderShot(c.enemy, c.red, c.green, c.enemyDirection);
        Projectile& p = Shot(c.shot, c.shotDirection, c.damage);
        CheckProjectileHit(kShotSlot);
        // Labels a failed expectation with the row, because one test runs every row.
        const std::string what = std::string(c.shot) + " at " + c.enemy + " red " + std::to_string(c.red);
        EXPECT_EQ(e.Health, 10 - c.healthLost) << what;
        // The shot ends whether it hurts or is blocked; only a Passes row keeps it flying.
        EXPECT_EQ(p.Active, c.outcome == ArmourCase::Passes ? 1 : 0) << what;
        EXPECT_EQ(Played(kShieldSound), c.outcome == ArmourCase::Blocked) << what;
        if (c.outcome == ArmourCase::Hurts) {
            EXPECT_EQ(e.Hurt, 1) << what;
            EXPECT_EQ(e.HurtMove, c.shotDirection) << what;
        } else {
            EXPECT_EQ(e.Hurt, 0) << what;
        }
    }
}

// A YPos of -3 puts the shot above the image. The arrow is stopped with the shield sound, while
// the boomerang is not stopped but turned home.
TEST_F(ProjectileHitTest, OutsideTheImageTheHerosShotIsStopped) {
    Projectile& arrow = Shot("RArro", 1, 2);
    arrow.YPos = -3;
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(arrow.Active, 0);
    EXPECT_TRUE(Played(kShieldSound));

    Projectile& boomerang = Shot("RBoom", 1, 1);
    boomerang.YPos = -3;
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(boomerang.Active, 1);
    EXPECT_EQ(boomerang.Stage, 2);
}

// Slot 7 holds a sprite marked inactive, and slots 0 and 51 hold nothing that the test put there.
// In each case the shot must leave the inactive sprite's health alone.
TEST_F(ProjectileHitTest, AColourNamingNoLiveEnemyHurtsNobody) {
    for (int slot : {7, 0, 51}) {
        // Clears the previous round's dot so only this round's colour is under the shot.
        Fill(CollisionImage, 0);
        Sprite& other = PutSprite(7, "-Rope", 100, 100);
        other.Active = 0;
        other.Health = 10;
        Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(254, 1, slot));
        Projectile& p = Shot("RArro", 1, 2);
        CheckProjectileHit(kShotSlot);
        EXPECT_EQ(other.Health, 10) << slot;
        EXPECT_EQ(p.Active, 1) << slot;  // nothing there: the arrow flies on
    }
}

// ---- the hero's boomerang

TEST_F(ProjectileHitTest, TheBoomerangStunsKillsSmallFliersAndTurnsHome) {
    // Plain enemies are stunned for 70 with the hit sound, the small fliers drop to 0 health with
    // no sound, and the Voskar only sounds its shield.
    struct Case {
        const char* enemy;
        int health;       // afterwards
        int stunned;      // afterwards
        bool hit, shield; // sounds
    } cases[] = {
        {"Rope ", 10, 70, true, false},
        {"Skrae", 0, 70, false, false},
        {"RSkra", 0, 70, false, false},
        {"Gel  ", 0, 70, false, false},
        {"RVosk", 10, 0, false, true},
    };
    for (const Case& c : cases) {
        Hush();
        Sprite& e = EnemyUnderShot(c.enemy, 254, 1);
        // Set so the test can see that a stun zeroes the enemy's movement.
        e.MoveX = 2;
        Projectile& b = Shot("BBoom", 2, 2);
        CheckProjectileHit(kShotSlot);
        // In every row the boomerang survives and turns home, whatever it met.
        EXPECT_EQ(b.Active, 1) << c.enemy;
        EXPECT_EQ(b.Stage, 2) << c.enemy;
        EXPECT_EQ(e.Health, c.health) << c.enemy;
        EXPECT_EQ(e.Stunned, c.stunned) << c.enemy;
        EXPECT_EQ(Played(kHitSound), c.hit) << c.enemy;
        EXPECT_EQ(Played(kShieldSound), c.shield) << c.enemy;
        // A stun starts the same 16-call flash as a hit, with Hurt 10 and Flash 0.
        if (c.stunned != 0) {
            EXPECT_EQ(e.Hurt, 10);
            EXPECT_EQ(e.Flash, 0);
            EXPECT_EQ(e.MaxFlash, 16);
            EXPECT_EQ(e.MoveX, 0);
        }
    }
}

TEST_F(ProjectileHitTest, TheBoomerangDoesNotStunAgainWhatIsStunnedForGood) {
    Sprite& e = EnemyUnderShot("Rope ", 254, 1);
    // A stun of this value is neither replaced by 70 nor given a hurt.
    e.Stunned = -1;  // the clock's 65535
    Shot("RBoom", 2, 1);
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(e.Stunned, -1);
    EXPECT_EQ(e.Hurt, 0);
}

TEST_F(ProjectileHitTest, TheBoomerangOnlyTurnsHomeOnArmouredBodies) {
    // Each armoured class sends the boomerang home but neither hurts nor stuns the body.
    for (int red : {252, 253, 255}) {
        Sprite& e = EnemyUnderShot("BYove", red, 1);
        Projectile& b = Shot("RBoom", 2, 1);
        CheckProjectileHit(kShotSlot);
        EXPECT_EQ(b.Stage, 2) << red;
        EXPECT_EQ(b.Active, 1) << red;
        EXPECT_EQ(e.Health, 10) << red;
        EXPECT_EQ(e.Stunned, 0) << red;
    }
}

TEST_F(ProjectileHitTest, TheBoomerangIsCaughtOnlyOnItsWayHome) {
    // Red 0 with green 254 is the hero's body colour, here with side 2. On the way out the
    // boomerang flies through it, and at Stage 2 it is caught and ends.
    Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(0, 254, 2));
    Projectile& b = Shot("RBoom", 2, 1);
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(b.Active, 1);
    b.Stage = 2;
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(b.Active, 0);
}

TEST_F(ProjectileHitTest, TheBoomerangFetchesADrop) {
    // The drop colour (50, 20, 6) names slot 6, where the Heart is placed.
    Sprite& heart = PutSprite(6, "Heart", kX, kY);
    Player.MaxHealth = 6;
    // With 2 of 6 health the heart adds 2, giving the 4 checked below, and the drop's slot is
    // freed.
    Player.Health = 2;
    Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(50, 20, 6));
    Shot("RBoom", 2, 1);
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(heart.Active, 0);
    EXPECT_EQ(Player.Health, 4);

    // A drop colour whose slot is free fetches nothing.
    Player.Health = 2;
    // The heart's slot is inactive after the first fetch, so the same dot now brings nothing.
    Shot("RBoom", 2, 1);
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(Player.Health, 2);
}

// ---- enemies' shots against the hero

TEST_F(ProjectileHitTest, TheShieldStopsShotsFromTheSideTheHeroFaces) {
    // The hero faces 3 in every row. Only the side it faces stops a shot, a sword swing lets it
    // through, and a shot of shield class 1 needs the magic shield.
    struct Case {
        int side;         // of the hero's body that the shot touched
        int shieldClass;
        int magicShield;
        int swinging;
        bool stopped;
    } cases[] = {
        {3, 0, 0, 0, true},  {2, 0, 0, 0, false}, {3, 0, 0, 1, false},
        {3, 1, 0, 0, false}, {3, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        Hush();
        // Cleared so each row's hurt check reads only this row's hit.
        Player.IsHurt = 0;
        Player.Direction = 3;
        Player.HaveMagicShield = static_cast<int16>(c.magicShield);
        Player.PrimaryAttacking = static_cast<int16>(c.swinging);
        Fill(CollisionImage, 0);
        Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(0, 254, c.side));
        // An enemy's arrow, because fromPlayer is 0.
        Projectile& p = Shot("RArro", 1, 2, 0);
        p.ShieldClass = static_cast<int16>(c.shieldClass);
        CheckProjectileHit(kShotSlot);
        // The shot ends whether the shield stops it or the hero takes the hit.
        EXPECT_EQ(p.Active, 0);
        EXPECT_EQ(Played(kShieldSound), c.stopped) << c.side << c.shieldClass << c.magicShield << c.swinging;
        if (!c.stopped) {
            EXPECT_EQ(Player.IsHurt, 2);
            EXPECT_EQ(Player.ThrowbackDirection, c.side == 3 ? 1 : 4);  // away from the shot
        } else {
            EXPECT_EQ(Player.IsHurt, 0);
        }
    }
}

TEST_F(ProjectileHitTest, AnEnemysBoomerangOnTheShieldTurnsHome) {
    // Facing 4 with the dot on side 4 puts the boomerang on the shield.
    Player.Direction = 4;
    Dot(static_cast<int>(kX), static_cast<int>(kY), ColorRgb(0, 254, 4));
    Projectile& b = Shot("RBoom", 2, 1, 0);
    CheckProjectileHit(kShotSlot);
    EXPECT_EQ(b.Active, 1);
    EXPECT_EQ(b.Stage, 2);
    CheckProjectileHit(kShotSlot);  // on its way home it is stopped for good
    EXPECT_EQ(b.Active, 0);
}

TEST_F(ProjectileHitTest, AnEnemysShotPassesEverythingButTheHero) {
    // An enemy's body, a colour of another class, and the all-ones value each leave an enemy's
    // fireball flying; only the hero's colour stops it.
    for (const Colour c : {ColorRgb(254, 1, 3), ColorRgb(20, 0, 20), 0xFFFFFFFFu}) {
        Fill(CollisionImage, 0);
        Dot(static_cast<int>(kX), static_cast<int>(kY), c);
        Projectile& p = Shot("FireB", 1, 2, 0);
        CheckProjectileHit(kShotSlot);
        EXPECT_EQ(p.Active, 1) << std::hex << c;
    }
}

// ---- the candle's flame

class FlameHitTest : public ProjectileHitTest {
protected:
    // A flame of half size 10 at (400, 450): corners A (390, 440), B (410,
    // 440), C (390, 460), D (410, 460).
    static Projectile& Flame(int direction = 2) {
        Projectile& f = PutProjectile(kShotSlot, "Flame", kX, kY, direction, 1);
        f.Size = 10;
        // A damage of 2 is what takes the struck enemy in the corner test from 5 to 3.
        f.Damage = 2;
        return f;
    }
};

// The hero's colour lies under corner D, and a hero facing 1 is thrown back the other way, 3. A
// pending hurt (IsHurt 0.5) blocks a second burn and leaves the throwback as set.
TEST_F(FlameHitTest, BurnsTheHeroUnlessAHurtIsPending) {
    Flame();
    Player.Direction = 1;
    Dot(410, 460, ColorRgb(0, 254, 1));
    CheckFlameCollision(kShotSlot, 1);
    EXPECT_EQ(Player.IsHurt, 2);
    EXPECT_EQ(Player.ThrowbackDirection, 3);

    Player.IsHurt = 0.5f;
    Player.ThrowbackDirection = 0;
    CheckFlameCollision(kShotSlot, 1);
    EXPECT_EQ(Player.IsHurt, 0.5f);
    EXPECT_EQ(Player.ThrowbackDirection, 0);
}

TEST_F(FlameHitTest, HurtsOnlyTheLastLiveEnemyUnderItsCorners) {
    // Both are placed at (0, 0) because the corner colours, not their positions, name them as
    // targets.
    Sprite& b = PutSprite(7, "Rope ", 0, 0, 10, 1);
    Sprite& c = PutSprite(8, "Rope ", 0, 0, 10, 1);
    b.Health = c.Health = 5;
    // Corners A and D name slots with no live sprite; B and C name the two enemies. C comes after
    // B, so only C takes the flame's 2 damage.
    Dot(390, 440, ColorRgb(254, 1, 30));  // A: a slot nothing lives in
    Dot(410, 440, ColorRgb(254, 1, 7));   // B
    Dot(390, 460, ColorRgb(254, 1, 8));   // C
    Dot(410, 460, ColorRgb(254, 1, 31));  // D: nothing lives there either
    Flame(2);
    CheckFlameCollision(kShotSlot, 1);
    EXPECT_EQ(c.Health, 3);
    EXPECT_EQ(c.Hurt, 1);
    EXPECT_EQ(c.HurtMove, 2);  // along the flame
    EXPECT_EQ(b.Health, 5);
    EXPECT_EQ(b.Hurt, 0);

    // No corner holds the hero's colour, so the throwback stays 0.
    EXPECT_EQ(Player.ThrowbackDirection, 0);
}

// With DebugLevel 1 the corners are marked on the debug image, which leaves DebugImage as the
// target and CollisionImage as the source.
TEST_F(FlameHitTest, MarksItsCornersInDebugMode) {
    Game.DebugLevel = 1;
    Flame();
    CheckFlameCollision(kShotSlot, 1);
    EXPECT_EQ(ImageGetDest(), DebugImage);
    EXPECT_EQ(ImageGetSource(), CollisionImage);
}

}  // namespace
