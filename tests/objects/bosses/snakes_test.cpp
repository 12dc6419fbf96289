// The segmented bodies: the trail laid at the spawn point, sixteen still
// passes, the trail shifting behind the head, the flash, and six lost
// segments before the kill.
#include "objects/bosses/Snakes.h"

#include "core/Loot.h"
#include "sprites/Kill.h"
#include "sprites/SpawnSprite.h"
#include "objects/enemies/enemy_frames_fixture.h"

namespace {

// The fire snake's segments are drawn with the fireball picture, so kFire on the sprite layer
// means an unflashed segment; the two worm colours differ only in blue, so a pixel tells the front
// picture from the body picture.
const Colour kFire = ColorRgb(248, 56, 0);
const Colour kWormFront = ColorRgb(248, 56, 1);
const Colour kWormBody = ColorRgb(248, 56, 2);

class SnakesTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        RandomSeed(11);
        BuildLootTable();
        // The kill sound gets a real handle so that each pass can stop it first and then ask
        // whether it was played.
        SoundHandles(kKillSound) = SoundOpen("silence.wav");
        FireballImage = Solid(kFire);
        // Each worm picture keeps the flash colour in one corner.
        for (int colour = 1; colour <= 2; ++colour) {
            BurwixImages(colour, 1) = Solid(kWormFront);
            BurwixImages(colour, 2) = Solid(kWormBody);
        }
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(kFire);
        Player.XPos = 900;
        Player.YPos = 700;
    }

    // One pass of the sprite dispatcher over the snake's slot.
    static void Pass(int slot) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, 0);
        // The kill is tried before the update, as the dispatcher orders them, so a body at zero
        // health loses a segment in the same pass it would move.
        if (Sprites(slot).Health <= 0) KillSprite(slot);
        if (Sprites(slot).Active == 1) UpdateSnake(slot);
    }

    // The collision colour an enemy paints: Collide::Enemy in red and its slot number in blue.
    static Colour Segment(int slot) { return ColorRgb(Collide::Enemy, 0, slot); }
};

TEST_F(SnakesTest, TheTrailIsLaidAtTheSpawnAndTheBodyLiesStillSixteenPasses) {
    SpawnSprite("FSnak", 400, 450, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    ASSERT_EQ(1, s.SnakeNum);
    Pass(1);
    EXPECT_EQ(6, s.Segments);
    EXPECT_EQ(2, s.Stage);
    for (int k = 1; k <= 120; ++k) EXPECT_EQ(400.0f, SegX(1, k)) << k;
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(400, 450)) << "the laying pass draws nothing";

    for (int pass = 1; pass <= 16; ++pass) {
        Pass(1);
        EXPECT_EQ(400.0f, s.XPos) << pass;
        EXPECT_EQ(450.0f, s.YPos) << pass;
        EXPECT_EQ(Segment(1), Collision(400, 450)) << pass;
        // The body's box reaches 13 px from its centre: (413, 437) is inside, and (414, 450) is
        // outside.
        EXPECT_EQ(Segment(1), Collision(400 + 13, 450 - 13)) << pass;
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(400 + 14, 450)) << pass;
        EXPECT_EQ(kFire, Pixel(SpriteLayer, 400, 450)) << pass;
    }
    Pass(1);
    EXPECT_TRUE(s.XPos != 400 || s.YPos != 450) << "the seventeenth pass walks";
}

TEST_F(SnakesTest, TheTrailShiftsAsFarAsTheSegmentsLeftAndTheFrontShowsTheFrontPicture) {
    SpawnSprite("RBurw", 400, 450, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    Pass(1);
    // With seven trail points to a segment, three segments use points 1 to 21, while points 22 to
    // 42 stay as laid.
    s.Segments = 3;  // 21 trail points in use
    for (int k = 1; k <= 42; ++k) {
        SegX(1, k) = 300.0f + 2 * k;
        SegY(1, k) = 450;
    }
    // A walk east is under way.
    s.Counter = 0;
    // With Counter 0 and MaxCount 50 the walk goes on, so this pass moves the head by MoveX, from
    // 300 to 304.
    s.MaxCount = 50;
    s.Direction = 2;
    s.MoveX = 4;
    s.MoveY = 0;
    s.XPos = 300;
    s.YPos = 450;
    Pass(1);
    EXPECT_EQ(304.0f, s.XPos);
    EXPECT_EQ(304.0f, SegX(1, 1));
    // Each point takes its predecessor's old value: point 1 takes the head's 304, point 2 takes
    // 302, and point 21 takes 340.
    for (int k = 2; k <= 21; ++k) EXPECT_EQ(300.0f + 2 * (k - 1), SegX(1, k)) << k;
    EXPECT_EQ(300.0f + 2 * 22, SegX(1, 22)) << "beyond the last segment nothing moves";

    // Segments at points 7, 14 and 21, each drawn over the one before; the
    // front one shows the front picture where the next leaves it uncovered.
    EXPECT_EQ(kWormFront, Pixel(SpriteLayer, static_cast<int>(SegX(1, 7)) - 10, 450));
    EXPECT_EQ(kWormBody, Pixel(SpriteLayer, static_cast<int>(SegX(1, 21)), 450));
    EXPECT_EQ(Segment(1), Collision(SegX(1, 21), 450));
}

TEST_F(SnakesTest, AFlashLastsSixteenPassesKeepsThePaintAndIsNotRestartedByAnotherHit) {
    SpawnSprite("FSnak", 400, 450, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    Pass(1);
    s.Hurt = 1;
    for (int pass = 1; pass <= 16; ++pass) {
        Hush();
        // The flash still ends after pass 16, so this second hit neither restarts it nor plays the
        // hit sound again.
        if (pass == 5) s.Hurt = 1;  // a hit while flashing
        Pass(1);
        EXPECT_EQ(pass == 1, Played(kHitSound)) << pass;
        EXPECT_TRUE(Played(kBossHitSound)) << "the fire snake cries in every flash pass " << pass;
        // The box stays painted through the flash, so the body can still be struck.
        EXPECT_EQ(Segment(1), Collision(400, 450)) << pass;
        EXPECT_NE(kFire, Pixel(SpriteLayer, 400, 450)) << "flashing " << pass;
    }
    EXPECT_EQ(0, s.Hurt);
    EXPECT_EQ(0, s.Frame2);
    Pass(1);
    EXPECT_EQ(kFire, Pixel(SpriteLayer, 400, 450));
}

TEST_F(SnakesTest, ABlueWormFlashesItsOwnColour) {
    SpawnSprite("BBurw", 400, 450, 0, 0, 0, 0);
    // Both blue-worm pictures are set to one blue, so any other colour at the centre must come
    // from the flash.
    BurwixImages(2, 1) = BurwixImages(2, 2) = Solid(ColorRgb(0, 0, 188));
    Sprite& s = Sprites(1);
    Pass(1);
    s.Hurt = 1;
    Pass(1);
    EXPECT_NE(ColorRgb(0, 0, 188), Pixel(SpriteLayer, 400, 450));
}

TEST_F(SnakesTest, SixLostSegmentsThenTheKillSevenKillSoundsAndLootRolls) {
    // The snake takes row 1, and the end of this test checks that its kill frees only that row.
    SnakeSlots(2) = 1;  // another body holds row 2
    SpawnSprite("FSnak", 400, 450, 0, 0, 0, 0);
    Sprite& s = Sprites(1);
    Pass(1);
    Game.LootRow = 1;
    int kills = 0;
    for (int loss = 1; loss <= 6; ++loss) {
        s.Health = -3;  // damage beyond 0 is not carried over
        SoundStop(SoundHandles(kKillSound));
        Pass(1);
        // Each lost segment plays the kill sound once; the final kill adds a seventh, and each one
        // moves the loot row on: 1 + 7 = 8.
        kills += Played(kKillSound) ? 1 : 0;
        EXPECT_EQ(6 - loss, s.Segments) << loss;
        if (loss < 6) {
            EXPECT_EQ(2, s.Health) << loss;
            EXPECT_EQ(Segment(1), Collision(400, 450)) << loss;
        }
    }
    // After the sixth loss the body is still active at zero health, so the next pass's kill check
    // ends it.
    EXPECT_EQ(0, s.Health) << "no segment left: the body ends next pass";
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(400, 450)) << "and is gone from the screen at once";
    EXPECT_EQ(1, s.Active);

    SoundStop(SoundHandles(kKillSound));
    Pass(1);
    kills += Played(kKillSound) ? 1 : 0;
    EXPECT_EQ(7, kills);
    EXPECT_EQ(8, Game.LootRow) << "seven loot rolls";
    EXPECT_EQ(0, Sprites(1).Active);
    EXPECT_EQ(0, SnakeSlots(1)) << "its trail row is free again";
    EXPECT_EQ(1, SnakeSlots(2));
    EXPECT_EQ(1, Live("Death"));
}

}  // namespace
