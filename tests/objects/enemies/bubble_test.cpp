// The Bubble's harmless touch, its throw-back and the sword curse.
#include <vector>

#include "core/Engine.h"

#include "objects/enemies/Bubble.h"
#include "objects/enemies/enemy_frames_fixture.h"
#include "objects/player/Hurt.h"

namespace {

class BubbleTest : public EnemyFramesTest {
protected:
    // A Bubble mid-leg heading east, its left side at x 300.
    static Sprite& Bubble(int direction) {
        Sprite& b = PutSprite(2, "Bubbl", 323, 400, 23, direction);
        b.Health = 1;
        b.Damage = 0.1f;
        b.Speed = 3;
        b.MaxCount = 100;
        b.MoveX = direction == kEast ? 3.0f : direction == kWest ? -3.0f : 0.0f;
        return b;
    }
    // The hero's body as the collision image shows it, its west side facing
    // the Bubble: x from 348, where the Bubble's right edge (346) reaches
    // in one step.
    static void HeroWest() { Paint(348, 350, 380, 450, ColorRgb(Collide::Free, Collide::HeroGreen, kWest)); }
    // The hero is painted into the fresh collision image before the enemies.
    static void Frame() {
        Fill(CollisionImage, ColorRgb(0, 0, 0));
        HeroWest();
        UpdateBubble(2);
    }
};

TEST_F(BubbleTest, RunningIntoTheHeroThrowsHimBackHarmlesslyAndCursesTheSword) {
    Player.Health = 3;
    Bubble(kEast);
    Frame();
    ASSERT_FLOAT_EQ(Player.IsHurt, 0.1f);
    EXPECT_EQ(Player.ThrowbackDirection, kEast);  // away from the side touched
    EXPECT_EQ(Game.AttackLatch, 1);
    EXPECT_TRUE(EventTimerOn(BubbleTimer));

    HurtPlayer();
    EXPECT_EQ(Player.Health, 3) << "the touch costs nothing";
    EXPECT_EQ(Player.IsHurt, 10) << "the throw-back runs";
    EXPECT_EQ(Game.InputLock, 1);
}

TEST_F(BubbleTest, ACornerOnTheHeroThrowsHimBackWithoutACurse) {
    // Heading away from him and stunned in place: only its corners touch.
    Sprite& b = Bubble(kWest);
    b.XPos = 340;  // its right corners on his body
    b.YPos = 390;
    b.Stunned = 100;
    Frame();
    EXPECT_FLOAT_EQ(Player.IsHurt, 0.1f);
    EXPECT_EQ(Game.AttackLatch, 0);
    EXPECT_FALSE(EventTimerOn(BubbleTimer));
}

TEST_F(BubbleTest, ItPaintsNoHitBoxAndDrawsItsKeyColourChanged) {
    Sprite& b = Bubble(kNorth);
    b.Stunned = 100;
    Fill(CollisionImage, ColorRgb(0, 0, 0));
    UpdateBubble(2);
    EXPECT_EQ(Collision(b.XPos, b.YPos), ColorRgb(0, 0, 0));
    const Colour first = Layer(b.XPos, b.YPos);
    EXPECT_NE(first, kBubbleKey);
    // a new colour every frame (a repeat of all three channels is 1 in 254^3)
    UpdateBubble(2);
    EXPECT_NE(Layer(b.XPos, b.YPos), first);
}

// The curse lasts five seconds from the latest touch, whatever the attack
// latch's own cool-down does meanwhile.
TEST_F(BubbleTest, TheCurseLastsFiveSecondsFromTheLatestTouch) {
    struct Case {
        const char* what;
        double attackAt;              // below 0: no attack
        std::vector<double> touches;  // seconds
        double ends;                  // when the sword works again
    };
    const Case cases[] = {
        {"one touch", -1, {0}, 5},
        {"a second touch 3 s in", -1, {0, 3}, 8},
        {"a touch in the attack's cool-down", 0, {0.1}, 5.1},
        {"three touches", -1, {0, 2, 4.5}, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndBubbleCurse();
        ReleaseAttackLatch();
        ASSERT_EQ(Game.AttackLatch, 0);
        double now = 0;
        const auto until = [&now](double t) {
            headless::Advance(t - now);
            now = t;
        };
        std::size_t next = 0;
        if (c.attackAt >= 0) {
            // as the main loop starts a thrust
            EventTimerSwitch(AttackTimer, TimerSwitch::On);
            Game.AttackLatch = 1;
        }
        for (; next < c.touches.size(); ++next) {
            until(c.touches[next]);
            StartBubbleCurse();
        }
        until(c.ends - 0.05);
        EXPECT_EQ(Game.AttackLatch, 1) << "still cursed just before the end";
        until(c.ends + 0.05);
        EXPECT_EQ(Game.AttackLatch, 0) << "the sword works again";
        EXPECT_FALSE(EventTimerOn(BubbleTimer));
    }
}

// Whatever else gives the hero his sword back (the end of a hold-up or of a
// raft ride, the way back from a relic's room) waits for the curse too.
TEST_F(BubbleTest, NothingElseLiftsTheCurseWhileItRuns) {
    StartBubbleCurse();
    ASSERT_EQ(Game.AttackLatch, 1);
    OpenAttackLatch();
    EXPECT_EQ(Game.AttackLatch, 1);
    EndBubbleCurse();
    EXPECT_EQ(Game.AttackLatch, 0);
    Game.AttackLatch = 1;
    OpenAttackLatch();
    EXPECT_EQ(Game.AttackLatch, 0);
}

}  // namespace
