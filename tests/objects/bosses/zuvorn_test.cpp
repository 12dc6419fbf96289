// The multi-headed dragon: a body that cannot be struck, heads that wander
// in their box below it and are cut off by ten damage, and the body's death
// the frame after its last head.
#include "objects/bosses/Zuvorn.h"

#include <algorithm>
#include <set>

#include "core/Objects.h"
#include "sprites/SpawnSprite.h"
#include "sprites/Sprites.h"
#include "objects/enemies/enemy_frames_fixture.h"

namespace {

// Each picture is a flat colour, so a Layer read tells which one was painted at a point; all three
// body frames share kBody, so any other colour at the body's spot shows the hit flash.
const Colour kBody = ColorRgb(76, 220, 72);  // the whole body picture flashes
const Colour kNeck = ColorRgb(40, 40, 40);
const Colour kHead = ColorRgb(60, 60, 60);
const Colour kFlying = ColorRgb(70, 70, 70);

// The body's row; the heads' box is measured down from it, between 3 and 6 hero sizes below.
constexpr float kBodyY = 350;

// The fixture: a dungeon room, a fixed random seed so wandering and fire cycles repeat from run to
// run, silent kill and ambient sounds, and solid pictures. Set 1 is the body, set 2 the neck, and
// in set 3 frame 1 is a head on its neck while frames 2 and 3 are a flying head.
class ZuvornTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        DungeonRoom();
        RandomSeed(5);
        SoundHandles(kKillSound) = SoundOpen("silence.wav");
        AmbientHandles(1) = SoundOpen("silence.wav");
        for (int f = 1; f <= 3; ++f) ZuvornImages(1, f) = Solid(kBody);
        ZuvornImages(2, 1) = Solid(kNeck);
        ZuvornImages(3, 1) = Solid(kHead);
        ZuvornImages(3, 2) = ZuvornImages(3, 3) = Solid(kFlying);
        for (int i = 1; i <= 3; ++i) DeathImages(i) = Solid(kNeck);
        FireballImage = Solid(kNeck);
        Player.XPos = 200;
        Player.YPos = 640;
    }

    // The body in slot 1 and its heads after it, as the zone spawn makes them.
    static void SpawnDragon(int heads) { SpawnSprite("ZuvoM", 500, kBodyY, 0, static_cast<float>(heads), 0, 0); }

    // A frame's sprite pass; the fireballs are taken away, as flight would.
    static void Frame() {
        // Both images are cleared first so that Collision and Layer reads show only this pass's
        // painting, not a box left over from an earlier frame.
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        Fill(SpriteLayer, 0);
        UpdateSprites();
        // Removing every live projectile keeps fireballs from filling the slots over long runs.
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1) RemoveProjectile(i);
    }
};

// The body is spawned at x 500 but stands at 512.
TEST_F(ZuvornTest, TheBodyStartsTheLoopAnimatesAndPaintsNothing) {
    SpawnDragon(1);
    Sprite& body = Sprites(1);
    EXPECT_EQ(512.0f, body.XPos);
    Frame();
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));
    EXPECT_EQ(1, body.Stage);
    EXPECT_EQ(kBody, Layer(512, kBodyY));
    EXPECT_EQ(kNeck, Layer(512, kBodyY + 46)) << "the base of the necks";
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(512, kBodyY)) << "nothing strikes the body";
    // Frames 2 to 25 finish the first picture's 25 updates. The 50 more below bring the total to
    // 75, three pictures of 25 each, so the cycle is back at picture 1.
    for (int f = 2; f <= 25; ++f) Frame();
    EXPECT_EQ(2, body.Frame) << "a picture lasts 25 updates";
    for (int f = 1; f <= 50; ++f) Frame();
    EXPECT_EQ(1, body.Frame) << "three pictures in turn";
}

TEST_F(ZuvornTest, AHeadOnItsNeckStaysInItsBoxAndPaintsItsColour) {
    SpawnDragon(3);
    // With a hero size of 23, each head must stay within 512 ± 92 across and between rows 419 and
    // 488 down, with one pixel of slack on every side.
    const float middle = 512, hero = 23;
    for (int f = 1; f <= 3000; ++f) {
        Frame();
        for (int slot = 2; slot <= 4; ++slot) {
            const Sprite& h = Sprites(slot);
            // One step of overshoot before the step turns.
            ASSERT_GE(h.XPos, middle - 4 * hero - 1) << f;
            ASSERT_LE(h.XPos, middle + 4 * hero + 1) << f;
            ASSERT_GE(h.YPos, kBodyY + 3 * hero - 1) << f;
            ASSERT_LE(h.YPos, kBodyY + 6 * hero + 1) << f;
        }
    }
    const Sprite& h = Sprites(4);
    // The expected box carries the head's slot, 4, as its third channel, just as slot 2 is
    // expected further on.
    EXPECT_EQ(ColorRgb(Collide::Enemy, 1, 4), Collision(h.XPos, h.YPos));
    EXPECT_EQ(kHead, Layer(h.XPos, h.YPos));
    // The body's health counts its heads: three spawned, none lost.
    EXPECT_EQ(3, Sprites(1).Health);
}

TEST_F(ZuvornTest, AHitFlashesOverTheBodyWithoutThrowingTheHeadBack) {
    SpawnDragon(1);
    Frame();
    Sprite& head = Sprites(2);
    // A hurt flash with a throw-back set up; over its 16 frames the head may drift at most half a
    // pixel per frame and paints no box.
    head.Health = 8;
    head.Hurt = 1;
    head.HurtMove = 3;
    for (int f = 1; f <= 16; ++f) {
        const float x = head.XPos, y = head.YPos;
        Frame();
        EXPECT_LE(std::max(std::abs(head.XPos - x), std::abs(head.YPos - y)), 0.5f) << "no throw-back " << f;
        EXPECT_NE(ColorRgb(Collide::Enemy, 1, 2), Collision(head.XPos, head.YPos)) << "not struck twice " << f;
        EXPECT_NE(kBody, Layer(512 - 40, kBodyY - 40)) << "the flash is on the body " << f;
    }
    EXPECT_EQ(0, head.Hurt);
    Frame();
    EXPECT_EQ(ColorRgb(Collide::Enemy, 1, 2), Collision(head.XPos, head.YPos));
}

// The head is cut off once its health is down by 10 in total; 9 leaves it on its neck.
TEST_F(ZuvornTest, TenDamageCutsAHeadOffAndItFliesUnstruckAndFiring) {
    SpawnDragon(2);
    Frame();
    Sprites(3).XPos = 600;  // the other head out of the way
    Sprite& head = Sprites(2);
    head.Health = static_cast<int16>(head.Health - 9);
    Frame();
    EXPECT_EQ(1, head.Stage) << "nine are not enough";

    head.Health = static_cast<int16>(head.Health - 1);
    const float x = head.XPos, y = head.YPos;
    Hush();
    Frame();
    EXPECT_TRUE(Played(kBossHitSound));
    EXPECT_EQ(3, head.Stage);
    EXPECT_EQ(1, head.Health);
    EXPECT_EQ(4.0f, head.Speed);
    // Master 1 names the body's slot, whose health drops from 2 to 1.
    EXPECT_EQ(1, head.Master);
    EXPECT_EQ(1, Sprites(1).Health) << "the body has one head less";
    // It moves its whole speed of 4 on the larger axis in the same frame it is cut.
    EXPECT_EQ(4.0f, std::max(std::abs(head.XPos - x), std::abs(head.YPos - y))) << "flies off at once";
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(head.XPos, head.YPos)) << "a flying head cannot be struck";

    // It keeps its own fire cycle.
    head.Counter2 = 0;
    // With the count at 0 and its limit at 3, three updates give exactly one shot, after which the
    // limit is drawn again between 75 and 124.
    head.MaxCount2 = 3;
    int shots = 0;
    for (int f = 1; f <= 3; ++f) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        UpdateSprites();
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == "FireB") {
                ++shots;
                RemoveProjectile(i);
            }
    }
    EXPECT_EQ(1, shots);
    EXPECT_GE(head.MaxCount2, 75);
    EXPECT_LE(head.MaxCount2, 124);
    EXPECT_EQ(kFlying, Layer(head.XPos, head.YPos));

    // Its two flying pictures in turn, no other.
    head.MaxCount2 = 30000;
    ASSERT_GT(head.MaxDelay, 0);
    std::set<int> pictures;
    for (int f = 0; f < 4 * head.MaxDelay; ++f) {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        UpdateSprites();
        pictures.insert(head.Frame);
    }
    EXPECT_EQ((std::set<int>{2, 3}), pictures);
}

// The body reaches 0 health in the frame its second head falls, but it and both heads stay live
// until the next pass. That pass removes them all and leaves one Death sprite, a boss-hit sound
// and a stopped ambient loop.
TEST_F(ZuvornTest, TheBodyDiesTheFrameAfterItsLastHeadAndTakesTheHeadsAlong) {
    SpawnDragon(2);
    Frame();
    Sprites(2).Health = 0;
    Frame();
    EXPECT_EQ(1, Sprites(1).Health);
    Sprites(3).Health = 0;
    Frame();
    EXPECT_EQ(0, Sprites(1).Health);
    EXPECT_EQ(1, Live("ZuvoM")) << "alive until the next pass";
    EXPECT_EQ(2, Live("ZuvoH"));
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));

    Hush();
    Frame();
    EXPECT_EQ(0, Live("ZuvoM"));
    EXPECT_EQ(0, Live("ZuvoH"));
    EXPECT_EQ(1, Live("Death"));
    EXPECT_TRUE(Played(kBossHitSound));
    EXPECT_FALSE(SoundPlaying(AmbientHandles(1))) << "the fight's loop ends";
}

}  // namespace
