// The horned dragon: its pacing in the right half of the room, the mouth that
// opens before each fan of three fireballs and shuts after it, and the hurt
// that freezes it for 16 frames.
#include <algorithm>

#include "objects/bosses/Krygorath.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

// One colour per picture (walking frame, mouth), so the sprite layer tells
// which one was drawn.
const Colour kShut1 = ColorRgb(10, 20, 30), kShut2 = ColorRgb(10, 20, 31);
const Colour kOpen1 = ColorRgb(10, 20, 32), kOpen2 = ColorRgb(10, 20, 33);

constexpr float kStartX = 700, kStartY = 400;
constexpr int kSlot = 1;

class KrygorathTest : public EnemyFramesTest {
protected:
    void SetUp() override {
        EnemyFramesTest::SetUp();
        DungeonRoom();
        KrygorathImages(1, 1) = Solid(kShut1);
        KrygorathImages(2, 1) = Solid(kShut2);
        KrygorathImages(1, 2) = Solid(kOpen1);
        KrygorathImages(2, 2) = Solid(kOpen2);
        AmbientHandles(1) = SoundOpen("silence.wav");
        Player.XPos = 200;
        Player.YPos = 400;
        RandomSeed(11);
    }

    static Sprite& Spawn(float x = kStartX) {
        SpawnSprite("Kryg ", x, kStartY, 0, 0, 0, 0);
        return Sprites(kSlot);
    }

    // A frame as the update runs it; the fireballs of earlier frames are gone,
    // so those of this frame can be counted.
    static void Frame() {
        for (int i = 1; i <= kSlots; ++i) Projectiles(i).Active = 0;
        Fill(SpriteLayer, 0);
        Frames(UpdateKrygorath, kSlot, 1);
    }

    static int Fireballs() {
        int n = 0;
        for (int i = 1; i <= kSlots; ++i)
            if (Projectiles(i).Active == 1 && Projectiles(i).Name == "FireB") ++n;
        return n;
    }

    static bool MouthShown(Colour c) { return c == kOpen1 || c == kOpen2; }
    static bool ShutShown(Colour c) { return c == kShut1 || c == kShut2; }
};

// The first frame starts the boss loop; the box covers the square of four half
// sizes to the right of and below the upper-left quarter's centre, picture and
// collision paint alike, and nothing beyond it.
TEST_F(KrygorathTest, FirstFrameStartsTheLoopAndPaintsItsOffsetSquare) {
    Sprite& s = Spawn();
    EXPECT_EQ(0, s.Frame);
    Frame();
    EXPECT_TRUE(SoundPlaying(AmbientHandles(1)));
    EXPECT_EQ(1, s.Frame);
    const float size = s.Size;
    const Colour box = ColorRgb(254, 1, kSlot);
    for (const auto& [x, y] : {std::pair{s.XPos - size, s.YPos - size}, std::pair{s.XPos + 3 * size, s.YPos + 3 * size},
                              std::pair{s.XPos + size, s.YPos + size}}) {
        EXPECT_EQ(box, Collision(x, y)) << x << "," << y;
        EXPECT_EQ(kShut1, Layer(x, y)) << x << "," << y;
    }
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(s.XPos - size - 2, s.YPos));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(s.XPos + 3 * size + 2, s.YPos));
    EXPECT_EQ(ColorRgb(0, 0, 0), Collision(s.XPos, s.YPos + 3 * size + 2));
}

// Whichever limit it walks towards, it steps at most one step past it and
// turns on the next frame; a turning frame does not move it, and it never
// leaves the band between half the page and the play field's right edge less
// three half sizes.
TEST_F(KrygorathTest, PacesOnlyInTheRightHalfOfTheRoom) {
    struct Case {
        float startX, speed;
    };
    for (const Case c : {Case{800, 0.4f}, Case{530, -0.4f}}) {
        Sprite& s = Spawn(c.startX);
        s.Speed = c.speed;
        const float left = Game.ScreenWidth / 2.0f;
        const float right = static_cast<float>(Game.FieldRight - 3 * s.Size);
        bool crossed = false, turnedLast = false;
        int turns = 0;
        for (int frame = 1; frame <= 2000; ++frame) {
            const float before = s.XPos, speed = s.Speed;
            // Beyond a limit after a walking frame: this one turns. (A turn
            // does not move it, so the walk back starts from beyond.)
            const bool beyond = !turnedLast && (before < left || before > right);
            Frame();
            turnedLast = s.Speed != speed;
            if (turnedLast) {
                ++turns;
                EXPECT_EQ(before, s.XPos) << frame;
                EXPECT_EQ(1, s.Counter) << frame;
                EXPECT_GE(s.MaxCount, 60);
                EXPECT_LE(s.MaxCount, 359);
            } else {
                EXPECT_FALSE(beyond) << c.startX << " frame " << frame << " did not turn";
            }
            crossed = crossed || beyond;
            EXPECT_GE(s.XPos, left - 0.41f) << frame;
            EXPECT_LE(s.XPos, right + 0.41f) << frame;
            EXPECT_EQ(kStartY, s.YPos);
        }
        EXPECT_TRUE(crossed) << c.startX;
        EXPECT_GT(turns, 5) << c.startX;
        Sprites(kSlot) = Sprite{};
    }
}

// Placed left of the middle it cannot get out: every walking frame sends it
// into a turn, so it steps back and forth on the spot.
TEST_F(KrygorathTest, PlacedInTheLeftHalfItTurnsOnTheSpot) {
    Sprite& s = Spawn(400);
    const float start = s.XPos;
    for (int frame = 1; frame <= 200; ++frame) {
        Frame();
        EXPECT_NEAR(start, s.XPos, 0.41f) << frame;
    }
}

// The mouth opens 15 frames before each fan and shuts 15 frames after it;
// the fan is three fireballs from the dragon's position whose vertical steps
// are one apart; the first comes 50 to 99 frames after the spawn.
TEST_F(KrygorathTest, MouthOpensFifteenFramesBeforeEachFan) {
    Sprite& s = Spawn();
    int opened = 0, shots = 0, lastShot = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const int mouth = s.Frame2;
        const float x = s.XPos + s.Speed, y = s.YPos;
        Frame();
        if (mouth == 1 && s.Frame2 == 2) opened = frame;
        // Open from the shot until 15 frames after it.
        if (lastShot != 0 && frame - lastShot < 15) {
            EXPECT_EQ(2, s.Frame2) << frame;
        }
        if (lastShot != 0 && frame - lastShot == 15) {
            EXPECT_EQ(1, s.Frame2) << frame;
        }
        EXPECT_EQ(s.Frame2 == 2, MouthShown(Layer(s.XPos, s.YPos))) << frame;
        if (Fireballs() == 0) continue;
        ++shots;
        EXPECT_EQ(3, Fireballs()) << frame;
        if (shots == 1) {
            EXPECT_GE(frame, 50);
            EXPECT_LE(frame, 99);
        } else {
            EXPECT_GE(frame - lastShot, 50);
            EXPECT_LE(frame - lastShot, 99);
        }
        EXPECT_EQ(15, frame - opened) << frame;
        EXPECT_EQ(2, s.Frame2);  // still open in the frame of the shot
        float steps[3];
        int n = 0;
        for (int i = 1; i <= kSlots && n < 3; ++i) {
            const Projectile& p = Projectiles(i);
            if (p.Active != 1) continue;
            EXPECT_NEAR(x, p.XPos, 0.41f);
            EXPECT_EQ(y, p.YPos);
            steps[n++] = p.MoveY;
        }
        std::sort(steps, steps + 3);
        EXPECT_EQ(-1, steps[0]);
        EXPECT_EQ(0, steps[1]);
        EXPECT_EQ(1, steps[2]);
        lastShot = frame;
    }
    EXPECT_GE(shots, 6);
}

// A hit freezes it for 16 frames: nothing moves or counts, it paints no box
// and only flashes over its square, crying out on the first; on the 17th it
// walks and paints again.
TEST_F(KrygorathTest, AHitFreezesItForSixteenFrames) {
    Sprite& s = Spawn();
    for (int i = 0; i < 30; ++i) Frame();
    s.Health = static_cast<int16>(s.Health - 1);
    s.Hurt = 1;
    Hush();
    const Sprite before = s;
    for (int frame = 1; frame <= 16; ++frame) {
        Frame();
        if (frame == 1) {
            EXPECT_TRUE(Played(kHitSound));
            EXPECT_TRUE(Played(kBossHitSound));
        }
        EXPECT_EQ(before.XPos, s.XPos) << frame;
        EXPECT_EQ(before.Counter, s.Counter) << frame;
        EXPECT_EQ(before.Counter2, s.Counter2) << frame;
        EXPECT_EQ(before.AnimationDelay, s.AnimationDelay) << frame;
        EXPECT_EQ(ColorRgb(0, 0, 0), Collision(s.XPos + s.Size, s.YPos + s.Size)) << frame;
        // The flash covers the whole offset square.
        EXPECT_NE(0u, Layer(s.XPos + 3 * s.Size, s.YPos + 3 * s.Size)) << frame;
        EXPECT_EQ(0u, Layer(s.XPos + 3 * s.Size + 2, s.YPos)) << frame;
        EXPECT_EQ(0, Fireballs());
    }
    EXPECT_EQ(0, s.Hurt);
    Frame();
    EXPECT_NE(before.XPos, s.XPos);
    EXPECT_EQ(before.Counter2 + 1, s.Counter2);
    EXPECT_EQ(ColorRgb(254, 1, kSlot), Collision(s.XPos + s.Size, s.YPos + s.Size));
}

// A blast under any corner of its square hurts it by the damage of the cloud
// that painted it.
TEST_F(KrygorathTest, ABlastAtACornerHurtsItByTheCloudsDamage) {
    Sprite& s = Spawn();
    Frame();
    PutSpecial(7, "Cloud", 3);
    const int corner = static_cast<int>(s.XPos + 3 * s.Size);
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    Paint(corner - 3, static_cast<int>(s.YPos + 3 * s.Size) - 3, corner + 3, static_cast<int>(s.YPos + 3 * s.Size) + 3,
          ColorRgb(Collide::Blast, 0, 7));
    const float x = s.XPos + s.Speed;
    UpdateKrygorath(kSlot);
    EXPECT_EQ(2, s.Health);
    EXPECT_EQ(1, s.Hurt);
    EXPECT_EQ(x, s.XPos);
}

}  // namespace
