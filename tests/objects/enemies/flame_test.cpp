// The candle flame: its jump, creep, burn and burn-out, its bounds, its burns,
// and the dark room it lights.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Objects.h"
#include "core/Transitions.h"
#include "core/unlit_room_fixture.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemies_fixture.h"
#include "sprites/Probes.h"
#include "sprites/SpawnSprite.h"

namespace {

class FlameTest : public EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        Overworld();
        FireImages(1) = FireImages(2) = Picture();
        Player.XPos = 100;
        Player.YPos = 700;
        Player.SpriteSize = 23;
    }
    static Projectile& Flame(float x, float y, int direction, int owner) {
        SpawnSprite("Flame", x, y, direction, 0, 0, owner);
        return Projectiles(1);
    }
    static void Call() {
        ClearCollision();
        UpdateFlame(1);
    }
};

// A burning flame's blast names its own Projectiles slot: an enemy under it
// loses the flame's damage, not that of a smoke cloud in the same slot number
// of the Specials.
TEST_F(FlameTest, ItsBlastHurtsByTheFlamesOwnDamage) {
    Player.HaveCandle = 2;
    Player.CandleUsed = 1;
    Projectile& f = Flame(500, 480, 0, 1);
    f.Damage = 2;
    PutSpecial(1, "Cloud", 9);
    Call();
    Sprite& e = PutSprite(7, "RVosk", f.XPos + f.Size, f.YPos, 10, 4);
    e.Health = 10;
    CheckSpriteContact(e.XPos, e.YPos, e.Size, 7);
    EXPECT_EQ(e.Health, 8);
    EXPECT_EQ(e.Hurt, 1);
}

// Call 1 jumps 46 ahead and creeps 1; calls 2-46 creep; 47 starts the burn;
// 48-227 burn; 228-231 burn out; 232 removes it. The fire box shows only in
// the burn-out.
TEST_F(FlameTest, TheCandleFlamesTimeline) {
    Player.HaveCandle = 2;
    Player.CandleUsed = 1;
    for (int direction : {0, 2}) {
        ClearAllObjects();
        Projectile& f = Flame(500, 480, direction, 1);
        const float dx = direction == 2 ? 1 : 0;
        const struct {
            int call, stage;
            float x;
            Colour box;
        } marks[] = {{1, 1, 500 + dx * 47, ColorRgb(70, 0, Collide::FlameBlast + 1)},   {46, 1, 500 + dx * 92, ColorRgb(70, 0, Collide::FlameBlast + 1)},
                     {47, 2, 500 + dx * 92, ColorRgb(70, 0, Collide::FlameBlast + 1)},  {226, 2, 500 + dx * 92, ColorRgb(70, 0, Collide::FlameBlast + 1)},
                     {227, 3, 500 + dx * 92, ColorRgb(90, 50, 1)}, {231, 3, 500 + dx * 92, ColorRgb(90, 50, 1)}};
        int call = 0;
        for (const auto& m : marks) {
            while (call < m.call) {
                ++call;
                Call();
            }
            EXPECT_EQ(f.Stage, m.stage) << direction << " call " << call;
            EXPECT_EQ(f.XPos, m.x) << direction << " call " << call;
            EXPECT_EQ(Collision(static_cast<int>(f.XPos), 480), m.box) << direction << " call " << call;
        }
        // the second candle may light again from the 180th burning call
        EXPECT_EQ(Player.CandleUsed, 0);
        Player.CandleUsed = 1;
        Call();
        EXPECT_EQ(f.Active, 0) << direction;
    }
}

// A flame whose jump lands past a bound takes back every creeping step.
TEST_F(FlameTest, StandsAtABound) {
    DungeonRoom();
    Projectile& f = Flame(146, 480, 4, 1);  // jumps to x 100, the bound is 103
    for (int i = 0; i < 50; ++i) Call();
    EXPECT_EQ(f.XPos, 100);
    EXPECT_EQ(f.Stage, 2);
}

// A flame of the zone's own never starts: it burns where it stands.
TEST_F(FlameTest, AZoneFlameBurnsInPlace) {
    Projectile& f = Flame(500, 480, 0, 0);
    for (int i = 0; i < 400; ++i) Call();
    EXPECT_EQ(f.Active, 1);
    EXPECT_EQ(f.Stage, 0);
    EXPECT_EQ(f.XPos, 500);
}

// A creeping flame throws an enemy along its way; a burning one back
// against the enemy's facing.
TEST_F(FlameTest, ThrowsEnemiesByItsStage) {
    for (const bool creeping : {true, false}) {
        ClearAllObjects();
        Projectile& f = Flame(500, 480, 2, 1);
        f.Stage = creeping ? 1 : 2;
        f.Counter = 10;
        Sprite& e = PutSprite(7, "RVosk", 0, 0, 10, 1);
        e.Health = 3;
        ClearCollision();
        Dot(static_cast<int>(f.XPos + (creeping ? 1 : 0) + f.Size), static_cast<int>(f.YPos + f.Size), ColorRgb(254, 1, 7));
        UpdateFlame(1);
        EXPECT_EQ(e.Health, 2) << creeping;
        EXPECT_EQ(e.HurtMove, creeping ? 2 : 3) << creeping;
    }
}

// The first burning call lights an unlit room with the fade-in; a flame in a
// lit room does nothing of the kind.
TEST_F(FlameTest, LightsADarkRoomOnItsFirstBurningCall) {
    MakeUnlitStart32();
    Flame(500, 480, 1, 1);
    for (int i = 0; i < 47; ++i) Call();
    EXPECT_EQ(Game.RoomUnlit, 1);
    EXPECT_EQ(Transition.StepsShown, 0);
    Call();
    EXPECT_EQ(Game.RoomUnlit, 0);
    EXPECT_EQ(Game.AlphaEffect, 0);
    EXPECT_EQ(Transition.StepsShown, 51);
    Transition.StepsShown = 0;
    for (int i = 0; i < 10; ++i) Call();
    EXPECT_EQ(Transition.StepsShown, 0);
}

}  // namespace
