/*
 * Checks the wooden and magic boomerangs and the enemies' boomerang: UseBoomerang throws one into
 * a projectile slot that BoomerangSlot finds by its name ending in "Boom", and each
 * UpdateBoomerang call moves it one step. What it meets is painted into the collision image as
 * filled boxes, the hero's own body among them, so the tests control what it hits, fetches and
 * returns to. The checks read the projectile's position and Stage, the struck sprites, the hero's
 * attack flags and the sounds played.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/items/Items.h"
#include "objects/items/items_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

class BoomerangItemTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Player.HaveBoomerang = 1;
        Player.Direction = 2;
    }
    // Returns the first active boomerang from slot 1 upward, or 0 when none flies; tests that
    // throw twice clear the slot in between so the old one is not found.
    static int BoomerangSlot() {
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name.View().ends_with("Boom")) return i;
        return 0;
    }
    static void Paint(float x1, float y1, float x2, float y2, Colour c) {
        ImageSetDest(CollisionImage);
        DrawLine(x1, y1, x2, y2, c, LineMode::BoxFill);
    }
    // The hero's body as he paints it while standing.
    static void PaintHero() {
        const float s = Player.SpriteSize;
        // Catching needs the hero's body in the collision image, so tests that move him call this
        // again at the new place.
        Paint(Player.XPos - s, Player.YPos - s, Player.XPos + s, Player.YPos + s, ColorRgb(0, 254, 1));
    }
};

// Thrown right from X 500, the wooden boomerang goes 50 steps of 6 pixels, turning at 800, then
// comes back and is caught well inside 120 updates.
TEST_F(BoomerangItemTest, TheWoodenBoomerangTurnsAfterFiftyStepsAndIsCaught) {
    PaintHero();
    UseBoomerang();
    const int slot = BoomerangSlot();
    ASSERT_NE(0, slot);
    EXPECT_EQ("RBoom", Projectiles(slot).Name.Str());
    EXPECT_EQ(1, Player.SecondaryAttacking);
    float farthest = 0;
    int updates = 0;
    while (Projectiles(slot).Active == 1 && updates < 500) {
        UpdateBoomerang(slot);
        farthest = std::max(farthest, Projectiles(slot).XPos);
        ++updates;
    }
    EXPECT_FLOAT_EQ(500 + 50 * 6, farthest);
    EXPECT_LT(updates, 120);
    EXPECT_EQ(0, Player.SecondaryAttacking);  // caught
}

TEST_F(BoomerangItemTest, ComingBackItHomesInOnTheHeroWhereverHeIs) {
    UseBoomerang();
    const int slot = BoomerangSlot();
    // 52 updates take it past the turn, so Stage 3 is its homing-back stage; the hero is then
    // moved and repainted to check that it follows him.
    for (int i = 0; i < 52; ++i) UpdateBoomerang(slot);
    ASSERT_EQ(3, Projectiles(slot).Stage);
    Player.XPos = 700;
    Player.YPos = 300;
    PaintHero();
    int updates = 0;
    while (Projectiles(slot).Active == 1 && updates < 200) {
        UpdateBoomerang(slot);
        ++updates;
    }
    EXPECT_EQ(0, Projectiles(slot).Active);
    EXPECT_LT(updates, 100);
}

TEST_F(BoomerangItemTest, RightOnTheHerosCentreItCountsAsCaught) {
    UseBoomerang();
    const int slot = BoomerangSlot();
    Projectile& b = Projectiles(slot);
    // Forcing Stage 3 exactly on the hero's centre checks that a zero distance still counts as a
    // catch and ends his secondary attack.
    b.Stage = 3;
    b.XPos = Player.XPos;
    b.YPos = Player.YPos;
    UpdateBoomerang(slot);
    EXPECT_EQ(0, Projectiles(slot).Active);
    EXPECT_EQ(0, Player.SecondaryAttacking);
}

TEST_F(BoomerangItemTest, WhatItDoesToWhatItMeets) {
    struct Case {
        const char* name;
        int red;
        int health;      // afterwards
        int stunned;     // afterwards
        int sound;       // effect expected, 0 none
    };
    // Rope takes no damage but is stunned for 70 frames with a hit sound; Skrae and Gel are
    // stunned and lose all 3 health; RVosk is shielded; a box painted with red 253 instead of 254
    // leaves Vrask untouched.
    const Case cases[] = {
        {"Rope ", 254, 3, 70, items::kHit},
        {"Skrae", 254, 0, 70, 0},
        {"Gel  ", 254, 0, 70, 0},
        {"RVosk", 254, 3, 0, items::kShield},
        {"Vrask", 253, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds, collision image, projectiles and the secondary lock are all reset so each case
        // throws a fresh boomerang and its sound checks see only its own effects.
        Hush();
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Player.SecondaryAttacking = 0;
        for (int i = 1; i <= kSlots; ++i) Projectiles(i) = Projectile{};
        Sprite& enemy = PutSprite(9, c.name, 560, 480);
        enemy.Health = 3;
        enemy.Direction = 2;  // not facing the boomerang
        Paint(550, 470, 570, 490, ColorRgb(c.red, 1, 9));
        UseBoomerang();
        const int slot = BoomerangSlot();
        for (int i = 0; i < 10; ++i) UpdateBoomerang(slot);
        // Within 10 updates every case has reached Stage 3, so the boomerang always turns back
        // from the box, whatever the outcome for the enemy.
        EXPECT_EQ(3, Projectiles(slot).Stage);  // it turned
        EXPECT_EQ(c.health, enemy.Health);
        EXPECT_EQ(c.stunned, enemy.Stunned);
        if (c.sound != 0) {
            EXPECT_TRUE(Played(c.sound));
        }
        if (c.sound != items::kHit) {
            EXPECT_FALSE(Played(items::kHit));
        }
    }
}

TEST_F(BoomerangItemTest, ItFetchesADropOnItsWay) {
    PutSprite(6, "Heart", 560, 480);
    Player.Health = 2;
    Paint(550, 470, 570, 490, ColorRgb(50, 20, 6));
    UseBoomerang();
    const int slot = BoomerangSlot();
    // Passing the Heart box at X 560 it takes the drop from slot 6, and the hero's health rises
    // from 2 to 4.
    for (int i = 0; i < 12; ++i) UpdateBoomerang(slot);
    EXPECT_EQ(0, Sprites(6).Active);
    EXPECT_EQ(4.0f, Player.Health);
}

TEST_F(BoomerangItemTest, AnEnemysBoomerangRetracesItsPathAndFreesItsThrower) {
    Sprite& thrower = PutSprite(4, "RFenk", 300, 300);
    thrower.Paused = 1;
    thrower.Direction = 3;
    // The enemy's boomerang starts at the thrower's place, (300, 300), heading in direction 3,
    // which moves it down the screen.
    SpawnSprite("RBoom", 300, 300, 3, 4, 0, 0);
    const int slot = BoomerangSlot();
    ASSERT_NE(0, slot);
    int updates = 0;
    float farthest = 0;
    while (Projectiles(slot).Active == 1 && updates < 300) {
        UpdateBoomerang(slot);
        if (Projectiles(slot).Active == 1) farthest = std::max(farthest, Projectiles(slot).YPos);
        ++updates;
    }
    // 50 steps of 6 pixels down from 300 reach 600, and after the same 50 back it vanishes where
    // it started, freeing the paused thrower.
    EXPECT_FLOAT_EQ(600, farthest);
    EXPECT_EQ(0, thrower.Paused);
    EXPECT_EQ(101, updates);  // 50 out, the turn, 50 back: it vanishes where it was thrown
}

TEST_F(BoomerangItemTest, OnlyTheHerosBoomerangEndsHisAttackPoseAndItLeavesTheAmbientLoop) {
    SoundLoop(AmbientHandles(1));
    PutSprite(4, "RFenk", 300, 300);
    SpawnSprite("RBoom", 300, 300, 3, 4, 0, 0);
    const int enemySlot = BoomerangSlot();
    Player.PrimaryAttacking = 1;
    // Twelve steps of the enemy's boomerang must leave the hero's sword pose alone; the hero's own
    // boomerang, stepped as often, clears it.
    for (int i = 0; i < 12; ++i) UpdateBoomerang(enemySlot);
    EXPECT_EQ(1, Player.PrimaryAttacking);
    Projectiles(enemySlot) = Projectile{};

    UseBoomerang();
    const int slot = BoomerangSlot();
    Player.PrimaryAttacking = 1;  // a sword thrust under way
    for (int i = 0; i < 12; ++i) UpdateBoomerang(slot);
    EXPECT_EQ(0, Player.PrimaryAttacking);
    EXPECT_TRUE(Played(items::kBoomerang));
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));
}

// Thrown left from X 500 in a dungeon room, the magic boomerang must get as near the wall as 91 to
// 97 before turning, which is past the field's west edge at 123.
TEST_F(BoomerangItemTest, TheMagicBoomerangTurnsOnlyAtTheEdgeBand) {
    DungeonRoom();
    Player.HaveBoomerang = 2;
    Player.Direction = 4;
    Player.XPos = 500;
    Player.YPos = 480;
    UseBoomerang();
    const int slot = BoomerangSlot();
    EXPECT_EQ("BBoom", Projectiles(slot).Name.Str());
    float nearest = 1000;
    for (int i = 0; i < 150 && Projectiles(slot).Active == 1; ++i) {
        UpdateBoomerang(slot);
        if (Projectiles(slot).Active == 1) nearest = std::min(nearest, Projectiles(slot).XPos);
    }
    EXPECT_GE(nearest, 91);
    EXPECT_LE(nearest, 97);
}

}  // namespace
