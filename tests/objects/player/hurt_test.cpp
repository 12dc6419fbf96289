// Damage to the hero: the ring's factor, the harmless touch, the eleven-pass
// throw-back with its push out of walls and water, the play-field margin, the
// held hero, and the death sequence on the virtual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Collide.h"
#include "core/Engine.h"
#include "core/Global.h"
#include "core/TerrainFooting.h"
#include "core/Main.h"
#include "core/game_folder.h"
#include "headless.h"
#include "hero_fixture.h"
#include "objects/player/HoldUp.h"
#include "objects/player/Hurt.h"
#include "world/Maps.h"

namespace {

const Colour kWater = ColorRgb(130, 0, 20);

class HeroHurtTest : public HeroTest {
protected:
    // Hurt by Damage, thrown toward Direction.
    static void Hit(float damage, int direction) {
        Player.IsHurt = damage;
        Player.ThrowbackDirection = static_cast<int16>(direction);
    }
    // Runs the hurt for `passes` calls, as the contact handling does once a pass.
    static void Passes(int passes) {
        for (int i = 0; i < passes; ++i) HurtPlayer();
    }
};

struct DamageCase {
    const char* what;
    float damage;
    float factor;
    int invincible;
    float healthBefore;
    float healthAfter;
};

TEST_F(HeroHurtTest, DamageIsScaledByTheRingAndTheHarmlessTouchCostsNothing) {
    const DamageCase cases[] = {
        {"no ring", 2, 1.0f, 0, 6, 4},
        {"blue ring", 2, 0.5f, 0, 6, 5},
        {"red ring", 2, 0.25f, 0, 6, 5.5f},
        {"harmless touch", 0.1f, 1.0f, 0, 6, 6},
        {"harmless touch, red ring", 0.1f, 0.25f, 0, 6, 6},
        {"a quarter heart left", 1, 0.5f, 0, 1, 0.5f},
        {"invincible", 8, 1.0f, 1, 6, 6},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        SilenceEffects();
        Player.Health = c.healthBefore;
        Player.DamageFactor = c.factor;
        Player.Invincible = static_cast<int16>(c.invincible);
        Player.Counter = 7;
        Weapons(1).Active = 1;
        Player.PrimaryAttacking = 1;
        Hit(c.damage, 2);

        HurtPlayer();
        EXPECT_FLOAT_EQ(c.healthAfter, Player.Health);
        EXPECT_TRUE(Played(hero::kHurt));
        EXPECT_EQ(10.0f, float{Player.IsHurt}) << "the throw-back runs";
        EXPECT_EQ(1, Player.Counter) << "counted from 0 in the call that applied the damage";
        EXPECT_EQ(1, Game.InputLock);
        EXPECT_EQ(0, Weapons(1).Active) << "the sword is taken back";
        EXPECT_EQ(0, Player.PrimaryAttacking);
        Passes(10);
        EXPECT_EQ(0.0f, float{Player.IsHurt});
    }
}

TEST_F(HeroHurtTest, TheThrowBackTakesElevenPassesThenTheCoolDown) {
    Player.MovementEnabled = 0;
    Hit(1, 2);
    Passes(10);
    EXPECT_EQ(10.0f, float{Player.IsHurt});
    EXPECT_FLOAT_EQ(500 + 10 * 16, Player.XPos) << "4 x MovementSpeed a pass";
    EXPECT_EQ(1, Game.InputLock);
    EXPECT_EQ(0, Game.HurtCooldown);

    HurtPlayer();  // the eleventh moves and ends
    EXPECT_FLOAT_EQ(500 + 11 * 16, Player.XPos);
    EXPECT_FLOAT_EQ(480, Player.YPos);
    EXPECT_EQ(0.0f, float{Player.IsHurt});
    EXPECT_EQ(0, Player.ThrowbackDirection);
    EXPECT_EQ(0, Player.Counter);
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(5, Game.HurtCooldown);
    EXPECT_EQ(1, Player.MovementEnabled);
    EXPECT_EQ(1, Game.RedrawHUD);

    const float x = Player.XPos;
    HurtPlayer();  // nothing pending: nothing happens
    EXPECT_FLOAT_EQ(x, Player.XPos);
}

TEST_F(HeroHurtTest, EachDirectionThrowsTheWayItNames) {
    const struct {
        int direction;
        float dx, dy;
    } cases[] = {{1, 0, -16}, {2, 16, 0}, {3, 0, 16}, {4, -16, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Player.XPos = 500;
        Player.YPos = 480;
        Hit(1, c.direction);
        HurtPlayer();
        EXPECT_FLOAT_EQ(500 + c.dx, Player.XPos);
        EXPECT_FLOAT_EQ(480 + c.dy, Player.YPos);
        Passes(10);
    }
}

TEST_F(HeroHurtTest, AWallThirtyPixelsAwayIsEnteredAndLeftAgainInTheSameCall) {
    Box(CollisionImage, 530, 400, 700, 560, kWall);  // its face 30 pixels east of the centre
    Hit(1, 2);
    HurtPlayer();
    // The point 16 ahead is free, so he steps to 516 and overlaps the wall;
    // the push-out takes him back until the pixel beside his box is free.
    EXPECT_FLOAT_EQ(505, Player.XPos);
    HurtPlayer();
    EXPECT_FLOAT_EQ(505, Player.XPos) << "in again and out again";
}

TEST_F(HeroHurtTest, AWallCloserThanTheStepStopsIt) {
    PaintFixedBox(516, 400, 517, 560, kWall);  // a thin wall just at the step's end
    Hit(1, 2);
    HurtPlayer();
    // No step; the wall lies under the middle of his body, which the push out
    // (its probes beyond his box) does not see: he is brought off it.
    EXPECT_FLOAT_EQ(498, Player.XPos);
    EXPECT_EQ(1, Player.Counter) << "the pass still counts";
}

// The step is judged by the point ahead of his centre: a wall thinner than
// the step (a wood's last row above the page's edge) would be passed and the
// edge's exit taken, into whatever stands beyond it.
TEST_F(HeroHurtTest, AThrowDoesNotCarryHimOverAWallOntoAnExit) {
    const Colour kSouthExit = ColorRgb(Collide::Exit, 0, 3);
    const struct {
        const char* what;
        bool thinWall;
        float wantY;
    } cases[] = {
        {"a thin wall, the exit beyond it: no step", true, 720},
        {"no wall: the step is made", false, 736},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageSetDest(CollisionImage);
        ImageClear();
        Box(CollisionImage, 0, 757, 1023, 767, kSouthExit);
        if (c.thinWall) Box(CollisionImage, 0, 747, 1023, 756, kWall);
        Player.XPos = 500;
        Player.YPos = 720;
        Hit(1, 3);
        HurtPlayer();
        EXPECT_FLOAT_EQ(c.wantY, Player.YPos);
        Passes(10);
    }
}

TEST_F(HeroHurtTest, ThrownIntoWaterHeIsPushedBackToTheShore) {
    Box(CollisionImage, 0, 200, 480, 767, kWater);  // water west of x 481
    Hit(1, 4);
    HurtPlayer();
    // 16 west puts him at 484, his left side deep in the water; he is pushed
    // east until the pixel beside his box is dry.
    EXPECT_FLOAT_EQ(505, Player.XPos);
}

TEST_F(HeroHurtTest, BetweenTwoWallsTooCloseThePushOutGivesUp) {
    Box(CollisionImage, 0, 200, 476, 767, kWall);
    Box(CollisionImage, 524, 200, 1023, 767, kWall);
    Hit(1, 1);
    HurtPlayer();  // returns: the tries are bounded
    EXPECT_FLOAT_EQ(500, Player.XPos) << "each try pushes him right, then left again";
    EXPECT_FLOAT_EQ(480 - 16, Player.YPos);
}

TEST_F(HeroHurtTest, NearAnEdgeOfThePlayFieldHeIsPutSixPixelsFromIt) {
    // The field of an overworld zone: x 0..1023, y 200..767; half size 23.
    const struct {
        int direction;
        float x, y;          // start
        float wantX, wantY;  // after one pass
    } cases[] = {
        {1, 500, 240, 500, 229}, {2, 980, 480, 994, 480}, {3, 500, 730, 500, 738}, {4, 40, 480, 29, 480},
        {1, 500, 250, 500, 234},  // 16 up leaves him 34 from the top: no correction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Player.XPos = c.x;
        Player.YPos = c.y;
        Hit(1, c.direction);
        HurtPlayer();
        EXPECT_FLOAT_EQ(c.wantX, Player.XPos);
        EXPECT_FLOAT_EQ(c.wantY, Player.YPos);
        Passes(10);
    }
}

TEST_F(HeroHurtTest, AHeldHeroLosesHealthButIsNotThrown) {
    Sprite& blob = Enemy(4, "Gulpo");
    blob.XPos = 500;
    blob.YPos = 480;
    Player.GulporumLocked = 4;
    Hit(2, 3);
    HurtPlayer();
    EXPECT_FLOAT_EQ(4, Player.Health);
    EXPECT_FLOAT_EQ(480, Player.YPos);
    EXPECT_EQ(0.0f, float{Player.IsHurt}) << "released from the hurt in the same call";
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(5, Game.HurtCooldown);
}

TEST_F(HeroHurtTest, NothingHurtsTheHeroWhileHeHoldsAnItemUp) {
    Specials(3).Active = 1;
    HoldUpItem(3, kHoldUpOrdinary);
    Hit(4, 2);
    HurtPlayer();
    EXPECT_FLOAT_EQ(6, Player.Health);
    EXPECT_FLOAT_EQ(500, Player.XPos);
    EXPECT_EQ(0.0f, float{Player.IsHurt}) << "dropped, not kept for later";
    EXPECT_EQ(0, Game.InputLock);
}

TEST_F(HeroHurtTest, AHurtStateNoDetectorWritesEndsInsteadOfLockingTheHero) {
    for (float odd : {-1.0f, 15.0f, 30.0f}) {
        SCOPED_TRACE(odd);
        Player.IsHurt = odd;
        HurtPlayer();
        EXPECT_EQ(0.0f, float{Player.IsHurt});
        EXPECT_FLOAT_EQ(6, Player.Health);
    }
}

// ---------------------------------------------------------------- death

// The real game started in a temporary game folder: every picture, sound and
// font loaded; the hero in an overworld zone.
class HeroDeathTest : public PlatformTest {
protected:
    // Safe points move the virtual clock on by 20 ms, so the pause loop shows
    // about 60 frames rather than 1200.
    headless::Config Config() const override {
        headless::Config c;
        c.serviceStep = 0.02;
        return c;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        ResetGlobals();
        folder_.Write("Data/User.txt", "Tester\r\n");
        StartUp();
        Game.ShowTitle = 0;
        Game.ShowMenu = 0;
        std::string zone = "Start32";
        LoadZone(zone, 1);
        Player.XPos = 500;
        Player.YPos = 480;
        ClearedZones(1) = "Start32";
        Sprites(5).Active = 1;
        Sprites(5).Name = "Rope ";
    }
    void TearDown() override {
        ResetGlobals();
        PlatformTest::TearDown();
    }
    // The hero as the death save wrote him; a save of another size fails the test.
    PlayerState Saved() const {
        const std::string save = folder_.Read("Data/Save.qls");
        PlayerState saved{};
        EXPECT_EQ(sizeof saved, save.size());
        if (save.size() == sizeof saved) std::memcpy(&saved, save.data(), sizeof saved);
        return saved;
    }
    GameFolder folder_;
};

TEST_F(HeroDeathTest, HealthGoneRunsTheWholeSequenceAndLeavesGameOver) {
    Player.Health = 1;
    Player.IsHurt = 2;
    Player.ThrowbackDirection = 2;
    Player.Direction = 2;
    const Handle oldHud = HudLayer;
    const double start = headless::Now();

    HurtPlayer();

    // The pause of 1.2 s and the spin of 16 x 0.05 s passed on the clock.
    const double took = headless::Now() - start;
    EXPECT_GE(took, 1.95);
    EXPECT_LT(took, 2.6);
    EXPECT_EQ(1, Game.GameOver);
    EXPECT_TRUE(EventTimerOn(GameOverTimer)) << "the game-over screen follows";
    EXPECT_EQ(1, Player.Deaths);
    EXPECT_EQ(3, Player.Direction) << "the spin ends facing south";
    EXPECT_EQ(1, Player.Frame);
    EXPECT_EQ(250, Game.AlphaEffect);
    EXPECT_EQ(4, Game.MusicTrack) << "the death tune";
    EXPECT_EQ(0, Sprites(5).Active) << "the zone is emptied";
    EXPECT_EQ(std::string(8, ' '), ClearedZones(1).Str());
    EXPECT_NE(oldHud, HudLayer) << "the puff greys the status layer into a new image";
    EXPECT_NE(0, DeathTimer);
    EXPECT_FALSE(EventTimerOn(DeathTimer));
    EXPECT_LE(float{Player.Health}, 0.0f);

    // The room checks keep still while "GAME OVER" shows.
    EXPECT_EQ(1, Player.DeathWaitDone);

    // The save was written at the start of the sequence.
    const PlayerState saved = Saved();
    EXPECT_EQ(1, saved.Deaths);
    EXPECT_EQ(0, saved.DeathWaitDone) << "saved before the pause";

    // The hurt then goes on as after any hit, ending with the cool-down.
    EXPECT_EQ(10.0f, float{Player.IsHurt});
    for (int i = 0; i < 10; ++i) HurtPlayer();
    EXPECT_EQ(0.0f, float{Player.IsHurt});
    EXPECT_EQ(0, Game.InputLock);
    EXPECT_EQ(5, Game.HurtCooldown);
    EXPECT_EQ(1, Player.MovementEnabled);
}

TEST_F(HeroDeathTest, PlayGoingOnAfterTheGameOverScreenHasTheRoomChecksBack) {
    Player.Health = 0;
    KillPlayer();
    ASSERT_EQ(1, Player.DeathWaitDone);
    // Enter held: the game-over screen, due 3 s later, continues at once.
    headless::ScriptKey(headless::Frame(), 13, true);
    headless::Advance(3.5);
    EXPECT_EQ(0, Game.GameOver);
    EXPECT_FLOAT_EQ(6, Player.Health);
    // Left at 1 the flag would keep the room lock-down and the cleared-zone
    // list switched off for the rest of the game.
    EXPECT_EQ(0, Player.DeathWaitDone);
}

// A ride left running would carry the fallen hero on into the zone he
// continues in, and the death save would hold him riding.
TEST_F(HeroDeathTest, DyingOnTheRaftEndsTheRide) {
    Player.OnRaft = 1;
    Player.SecondaryAttacking = 1;
    Player.Health = 1;
    Player.IsHurt = 2;
    Player.ThrowbackDirection = 2;
    HurtPlayer();
    EXPECT_EQ(1, Game.GameOver);
    EXPECT_EQ(0, Player.OnRaft);
    EXPECT_EQ(0, Player.SecondaryAttacking);
    EXPECT_EQ(0, Saved().OnRaft) << "saved riding";
}

// The count of deaths stops at the most the record holds, never negative.
TEST_F(HeroDeathTest, TheDeathCountStopsAtTheMostTheRecordHolds) {
    Player.Deaths = 32767;
    Player.Health = 0;
    KillPlayer();
    EXPECT_EQ(32767, Player.Deaths);
}

// Health that reaches exactly 0 is a death; half a heart's quarter left is not.
TEST_F(HeroDeathTest, DamageThatLeavesExactlyNothingKills) {
    const struct {
        float health, damage;
        int deaths;
    } cases[] = {{2, 2, 1}, {2.5f, 2, 0}, {0.5f, 0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        Player.Deaths = 0;
        Game.GameOver = 0;
        EventTimerSwitch(GameOverTimer, TimerSwitch::Off);
        Player.Health = c.health;
        Player.DamageFactor = 1;
        Player.Invincible = 0;
        Player.IsHurt = c.damage;
        Player.ThrowbackDirection = 2;
        HurtPlayer();
        EXPECT_EQ(c.deaths, Player.Deaths);
        EXPECT_EQ(c.deaths, Game.GameOver);
        for (int i = 0; i < 10; ++i) HurtPlayer();
    }
}

// The death key held on after the death sequence kills no one again: one
// death, one death save, one reset of the cleared-zone list.
TEST_F(HeroDeathTest, AHeldDeathKeyKillsTheHeroOnce) {
    Game.DebugLevel = 1;
    headless::ScriptKey(headless::Frame(), KeyF(6), true);
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 3; ++pass) MainLoopPass();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Player.Deaths);
    for (const char* line : {"Death Save", "Reset cleared zone list"}) {
        std::size_t count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        EXPECT_EQ(1u, count) << line << "\n" << log;
    }
}

// A hurt that lands while the game over is pending (a bomb the dead hero laid)
// kills no one again.
TEST_F(HeroDeathTest, AHurtWhileTheGameOverIsPendingKillsNoOneAgain) {
    Player.Health = 0;
    KillPlayer();
    ASSERT_EQ(1, Game.GameOver);
    const std::string save = folder_.Read("Data/Save.qls");
    Player.IsHurt = 2;
    Player.ThrowbackDirection = 2;
    HurtPlayer();
    EXPECT_EQ(1, Player.Deaths);
    EXPECT_EQ(save, folder_.Read("Data/Save.qls")) << "no second death save";
}

TEST_F(HeroDeathTest, EveryDeathReusesThePauseTimer) {
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        Game.GameOver = 0;
        EventTimerSwitch(GameOverTimer, TimerSwitch::Off);
        const int timerBefore = DeathTimer;
        const double start = headless::Now();
        Player.Health = 0;
        KillPlayer();
        EXPECT_GE(headless::Now() - start, 1.95) << "each pause lasts its 1.2 s";
        EXPECT_EQ(death, Player.Deaths);
        if (death > 1) {
            EXPECT_EQ(timerBefore, DeathTimer);
        }
        EXPECT_FALSE(EventTimerOn(DeathTimer));
    }
}

}  // namespace
