// The Gulporum: taking the hero in from either side of the contact, the hold
// that keeps him out of reach, the shield theft and the release at its death.
#include <gtest/gtest.h>

#include "core/Math.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemies_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "objects/player/Body.h"
#include "objects/player/ObjectContact.h"
#include "sprites/Probes.h"
#include "sprites/Sprites.h"

namespace {

const Colour kHeroWest = ColorRgb(0, 254, 4);

class GulporumTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        Player.XPos = 700;
        Player.YPos = 500;
        Player.Direction = 4;
        Player.HaveMagicShield = 1;
        Player.SpriteSize = kSize;
    }
    // A Gulporum in the middle of a walk east.
    static Sprite& Gulporum(int slot, float x, float y) {
        Sprite& s = PutSprite(slot, "Gulpo", x, y, kSize, 2);
        s.Speed = 2;
        s.MoveX = 2;
        s.MaxCount = 1000;
        s.WalkRange = 100;
        s.WalkBase = 60;
        s.MaxDelay = 15;
        s.Frame = 1;
        s.Health = 9;
        s.Damage = 2;
        s.Hostile = 1;
        return s;
    }
    // The hero's body a step ahead of a Gulporum at (x, y) walking east.
    static void HeroBodyEastOf(float x, float y) {
        Paint(static_cast<int>(x) + kSize, static_cast<int>(y) - 30, static_cast<int>(x) + 80, static_cast<int>(y) + 30,
              kHeroWest);
    }
};

// Walking into the hero it takes him in, cool-down or not: pulled to its
// centre, turned south, its damage pending, and it shows its holding picture.
TEST_F(GulporumTest, WalkerProbeTakesTheHeroIn) {
    for (const int cooldown : {0, 5}) {
        Player.GulporumLocked = 0;
        Player.IsHurt = 0;
        Game.HurtCooldown = static_cast<int16>(cooldown);
        Sprite& g = Gulporum(3, 600, 500);
        ClearCollision();
        HeroBodyEastOf(600, 500);
        UpdateSprites();
        EXPECT_EQ(Player.GulporumLocked, 3);
        EXPECT_EQ(Player.XPos, g.XPos);
        EXPECT_EQ(Player.YPos, g.YPos);
        EXPECT_EQ(Player.Direction, 3);
        EXPECT_EQ(Player.IsHurt, 2);
        EXPECT_EQ(g.Frame, 2);
    }
}

// Walking into it, the hero is taken in by his own contact test.
TEST_F(GulporumTest, HeroContactTakesHimIn) {
    Sprite& g = Gulporum(6, 640, 500);
    TouchEnemy(ContactSamples{ColorRgb(254, 1, 6), ColorRgb(254, 1, 6)});
    EXPECT_EQ(Player.GulporumLocked, 6);
    EXPECT_EQ(Player.XPos, 640);
    EXPECT_EQ(Player.IsHurt, 2);
    EXPECT_EQ(g.Frame, 2);
    // Held, his contact test finds the box around him and does nothing.
    Player.IsHurt = 0;
    TouchEnemy(ContactSamples{ColorRgb(254, 1, 6), 0});
    EXPECT_EQ(Player.IsHurt, 0);
    // Nor does another enemy's box touch him.
    PutSprite(7, "RVosk", 600, 500).Damage = 2;
    TouchEnemy(ContactSamples{ColorRgb(254, 1, 7), 0});
    EXPECT_EQ(Player.IsHurt, 0);
}

// A second Gulporum meeting the held hero's body (still painted in the pass
// that took him) neither takes him again nor moves him; nor does any other
// walker hurt him.
TEST_F(GulporumTest, HeldHeroIsOutOfReach) {
    Gulporum(3, 600, 500);
    Sprite& second = Gulporum(4, 600, 600);
    Sprite& voskar = PutSprite(8, "RVosk", 600, 400, kSize, 2);
    voskar.Damage = 2;
    voskar.MaxCount = 1000;
    HoldPlayer(3);
    Player.IsHurt = 0;
    ClearCollision();
    HeroBodyEastOf(600, 600);
    HeroBodyEastOf(600, 400);
    CheckSpriteCollision(4);
    CheckSpriteCollision(8);
    EXPECT_EQ(Player.GulporumLocked, 3);
    EXPECT_EQ(Player.XPos, 600);
    EXPECT_EQ(Player.YPos, 500);
    EXPECT_EQ(Player.IsHurt, 0);
    EXPECT_EQ(second.Frame, 1);
    // Stabbing from inside paints no attack box either.
    ClearCollision();
    Player.PrimaryAttacking = 1;
    DrawPlayer();
    EXPECT_EQ(Collision(600 + kSize, 500), ColorRgb(0, 0, 0));
    EXPECT_EQ(Collision(600, 500), ColorRgb(0, 0, 0));
}

// Holding, it stands on its holding picture and paints its box (2 pixels
// wider than its picture) for the hero's sword; hit, it flashes in place.
TEST_F(GulporumTest, HolderStandsStillAndFlashesWithoutKnockBack) {
    Sprite& g = Gulporum(3, 600, 500);
    HoldPlayer(3);
    ClearCollision();
    UpdateSprites();
    EXPECT_EQ(g.XPos, 600);
    EXPECT_EQ(g.Frame, 2);
    EXPECT_EQ(Collision(600 - kSize - 2, 500 + kSize + 2), ColorRgb(254, 1, 3));
    EXPECT_EQ(Collision(600 - kSize - 3, 500), ColorRgb(0, 0, 0));
    g.Hurt = 1;
    g.HurtMove = 2;
    for (int i = 0; i < 15; ++i) {
        ClearCollision();
        UpdateSprites();
        EXPECT_EQ(Collision(600, 500), ColorRgb(0, 0, 0));  // no box while it flashes
    }
    UpdateSprites();  // the flash ends, and the box is back in the same frame
    EXPECT_EQ(Collision(600, 500), ColorRgb(254, 1, 3));
    EXPECT_EQ(g.XPos, 600);
    EXPECT_EQ(g.Hurt, 0);
    // A free one beside a held hero flashes in place as well; with nobody held
    // it is knocked back.
    Sprite& other = Gulporum(4, 300, 500);
    other.Hurt = 1;
    other.HurtMove = 2;
    UpdateSprites();
    EXPECT_EQ(other.XPos, 300);
    Player.GulporumLocked = 0;
    other.Hurt = 1;
    UpdateSprites();
    EXPECT_EQ(other.XPos, 310);
}

// One grab in four costs the magic shield: the grab's one Chance(25) draw
// decides, so a seed replays its outcome.
TEST_F(GulporumTest, ShieldTheftFollowsTheSeededDraw) {
    int lost = 0;
    constexpr int kGrabs = 400;
    for (int seed = 1; seed <= kGrabs; ++seed) {
        RandomSeed(seed);
        const bool expected = Chance(25) == 1;
        RandomSeed(seed);
        Player.GulporumLocked = 0;
        Player.HaveMagicShield = 1;
        Gulporum(3, 600, 500);
        HoldPlayer(3);
        EXPECT_EQ(Player.HaveMagicShield == 0, expected) << seed;
        lost += Player.HaveMagicShield == 0;
    }
    EXPECT_GT(lost, kGrabs * 15 / 100);
    EXPECT_LT(lost, kGrabs * 35 / 100);
}

// Only the holder's death lets the hero go, where he stands; releasing
// nobody changes nothing.
TEST_F(GulporumTest, ReleasedOnlyByTheHoldersDeath) {
    Gulporum(3, 600, 500);
    Sprite& other = Gulporum(4, 300, 500);
    HoldPlayer(3);
    other.Health = 0;
    UpdateSprites();
    EXPECT_EQ(Player.GulporumLocked, 3);
    Sprites(3).Health = 0;
    UpdateSprites();
    EXPECT_EQ(Player.GulporumLocked, 0);
    EXPECT_EQ(Player.XPos, 600);
    EXPECT_EQ(Player.YPos, 500);
    HoldPlayer(kReleaseHero);
    EXPECT_EQ(Player.GulporumLocked, 0);
    EXPECT_EQ(Player.XPos, 600);
}

}  // namespace
