// The five walking kinds: their walk, turns, charge, pictures, hit boxes and
// hurt reactions, on small fixture rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Update.h"
#include "objects/enemies/Enemies.h"
#include "objects/enemies/enemies_fixture.h"
#include "objects/enemies/placed_enemy.h"
#include "objects/player/Shield.h"
#include "sprites/Sprites.h"

namespace {

constexpr int kWalkerSlot = 5;

struct Kind {
    const char* code;
    float speed;
    int margin;  // hit box grown by this many pixels on every side
};
constexpr Kind kKinds[] = {
    {"RVosk", 2, 0}, {"BVosk", 2, 0}, {"Rundo", 1, 0}, {"Ossif", 2, 0},
    {"KOssi", 2, 0}, {"Wispo", 1, 5}, {"Rope ", 2, 0}, {"Gulpo", 2, 2},
};

class WalkersTest : public EnemiesTest {
protected:
    // A walker in the middle of an empty overworld, in the middle of a long walk.
    static Sprite& Walker(const char* code, int direction, float speed) {
        Sprite& s = PutSprite(kWalkerSlot, code, kX, kY, kSize, direction);
        s.Speed = speed;
        s.MaxCount = 1000;
        s.WalkRange = 50;
        s.WalkBase = 30;
        s.MaxDelay = 10;
        s.Frame = 1;
        s.Frame2 = 1;
        s.Health = 5;
        s.Damage = 3;
        const float step[5][2] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        s.MoveX = step[direction][0] * speed;
        s.MoveY = step[direction][1] * speed;
        return s;
    }
    static void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ClearCollision();
            UpdateSprites();
        }
    }
    static void HeroAway() {
        Player.XPos = 100;
        Player.YPos = 700;
    }
    void SetUp() override {
        EnemiesTest::SetUp();
        HeroAway();
    }
};

// Every kind walks its step each frame and paints its box in the enemy
// colour with its slot in blue, grown by the kind's margin.
TEST_F(WalkersTest, EachKindWalksAndPaintsItsBox) {
    for (const Kind& k : kKinds) {
        for (int d = 1; d <= 4; ++d) {
            Sprite& s = Walker(k.code, d, k.speed);
            Run(3);
            const float dx[] = {0, 0, 1, 0, -1}, dy[] = {0, -1, 0, 1, 0};
            EXPECT_EQ(s.XPos, kX + 3 * dx[d] * k.speed) << k.code << d;
            EXPECT_EQ(s.YPos, kY + 3 * dy[d] * k.speed) << k.code << d;
            EXPECT_EQ(s.Counter, 3) << k.code;
            const int reach = kSize + k.margin;
            const int x = static_cast<int>(s.XPos), y = static_cast<int>(s.YPos);
            EXPECT_EQ(Collision(x - reach, y + reach), ColorRgb(254, 1, kWalkerSlot)) << k.code;
            EXPECT_EQ(Collision(x + reach + 1, y), ColorRgb(0, 0, 0)) << k.code;
        }
    }
}

// A wall, the field edge or the hero ahead ends the walk; the next frame
// starts a new one in another direction.
TEST_F(WalkersTest, WallFieldEdgeAndHeroEndTheWalk) {
    enum Obstacle { kWallAhead, kEdge, kHero };
    for (const Kind& k : kKinds) {
        if (std::string(k.code) == "Gulpo") continue;  // takes the hero in instead (own tests)
        for (const Obstacle o : {kWallAhead, kEdge, kHero}) {
            Sprite& s = Walker(k.code, 2, k.speed);
            Player.IsHurt = 0;
            Game.HurtCooldown = 0;
            if (o == kEdge) s.XPos = static_cast<float>(Game.FieldRight - kSize - 5);
            ClearCollision();
            if (o == kWallAhead) Paint(static_cast<int>(kX) + kSize, 0, 1023, 767, kWall);
            if (o == kHero) {
                Paint(static_cast<int>(kX) + kSize, static_cast<int>(kY) - 30, static_cast<int>(kX) + 80,
                      static_cast<int>(kY) + 30, ColorRgb(0, 254, 4));
                Player.XPos = kX + 200;  // out of the charge line
                Player.YPos = 200;
            }
            UpdateSprites();
            EXPECT_EQ(s.Counter, s.MaxCount) << k.code << " obstacle " << o;
            if (o == kEdge) {
                EXPECT_EQ(s.XPos, Game.FieldRight - kSize - 6) << k.code;
            }
            if (o == kHero) {
                EXPECT_EQ(Player.IsHurt, 3) << k.code;
                EXPECT_EQ(Player.ThrowbackDirection, 2) << k.code;  // he was touched on his west side
            }
            // The next frame turns away: never into the wall again.
            ClearCollision();
            if (o == kWallAhead) Paint(static_cast<int>(kX) + kSize, 0, 1023, 767, kWall);
            UpdateSprites();
            EXPECT_EQ(s.Counter, 0) << k.code;
            if (o == kWallAhead) {
                EXPECT_NE(s.Direction, 2) << k.code;
            }
            HeroAway();
        }
    }
}

// The Rope rushes at twice its speed along its line at the hero; the Rundo
// keeps its pace but its walk does not run out while he stays in line.
TEST_F(WalkersTest, RopeAndRundoChargeAlongTheFacingLine) {
    struct Case {
        const char* code;
        float speed, rush;
    } cases[] = {{"Rope ", 2, 4}, {"Rundo", 1, 1}};
    for (const Case& c : cases) {
        for (int d = 1; d <= 4; ++d) {
            Sprite& s = Walker(c.code, d, c.speed);
            s.Counter = 0;
            s.MaxCount = 5;
            const float dx[] = {0, 0, 1, 0, -1}, dy[] = {0, -1, 0, 1, 0};
            Player.XPos = kX + dx[d] * 200 + (dx[d] == 0 ? kSize - 1 : 0);  // just inside the band
            Player.YPos = kY + dy[d] * 200 + (dy[d] == 0 ? -(kSize - 1) : 0);
            Run(10);
            EXPECT_EQ(s.Attacking, 1) << c.code << d;
            EXPECT_EQ(s.Counter, 1) << c.code << d;  // counted once before the rush, then no more
            EXPECT_EQ(s.XPos, kX + 10 * dx[d] * c.rush) << c.code << d;
            EXPECT_EQ(s.YPos, kY + 10 * dy[d] * c.rush) << c.code << d;
            // On the line through its edge the hero is no longer in line.
            if (dx[d] == 0) Player.XPos = s.XPos + kSize;
            else Player.YPos = s.YPos - kSize;
            Run();
            EXPECT_EQ(s.Attacking, 0) << c.code << d;
            EXPECT_EQ(s.MoveX * s.MoveX + s.MoveY * s.MoveY, c.speed * c.speed) << c.code << d;
            Run();
            EXPECT_EQ(s.Counter, 2) << c.code << d;  // the walk counts again
        }
    }
    // Behind the charger the hero is not in its line.
    Sprite& s = Walker("Rope ", 2, 2);
    Player.XPos = kX - 100;
    Player.YPos = kY;
    Run();
    EXPECT_EQ(s.Attacking, 0);
    EXPECT_EQ(s.XPos, kX + 2);
}

// A charge ends on a wall: the walk is over and the rush too, and the rush's
// step into the wall is taken back.
TEST_F(WalkersTest, ChargeEndsAtAWall) {
    Sprite& s = Walker("Rope ", 2, 2);
    Player.XPos = kX + 300;
    Player.YPos = kY;
    ClearCollision();
    Paint(static_cast<int>(kX) + kSize + 3, 0, 1023, 767, kWall);
    UpdateSprites();
    EXPECT_EQ(s.XPos, kX);
    EXPECT_EQ(s.Attacking, 0);
    EXPECT_EQ(s.Counter, s.MaxCount);
}

// Pictures step by the kind's rule: a test-then-count delay of MaxDelay
// (each picture shows MaxDelay + 1 frames).
TEST_F(WalkersTest, PicturesStepByKind) {
    struct Case {
        const char* code;
        int maxDelay, frame;
        int16 Sprite::*field;
        std::vector<int> seen;  // the field after each step
    } cases[] = {
        {"RVosk", 10, 1, &Sprite::Frame, {2, 1, 2}},
        {"BVosk", 10, 3, &Sprite::Frame, {4, 3, 4}},
        {"Rundo", 10, 1, &Sprite::Frame, {2, 1, 2}},
        {"Ossif", 20, 1, &Sprite::Frame, {2, 1, 2}},
        {"Rope ", 10, 1, &Sprite::Frame2, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        Sprite& s = Walker(c.code, 1, 0);
        s.MaxDelay = static_cast<int16>(c.maxDelay);
        s.Frame = static_cast<int16>(c.frame);
        for (const int expected : c.seen) {
            const int before = s.*c.field;
            Run(c.maxDelay);
            EXPECT_EQ(s.*c.field, before) << c.code;
            Run();
            EXPECT_EQ(s.*c.field, expected) << c.code;
        }
    }
    // The Gulporum counts first: 1, 2, 3 each for 15 frames.
    Sprite& g = Walker("Gulpo", 1, 0);
    g.MaxDelay = 15;
    for (const int expected : {2, 3, 1}) {
        Run(14);
        EXPECT_NE(g.Frame, expected);
        Run();
        EXPECT_EQ(g.Frame, expected);
    }
}

// The Rope faces the way it walks east or west and keeps the facing going
// north or south; the Wispo takes the south pair or the north pair and the
// even or odd picture of it.
TEST_F(WalkersTest, FacingPictures) {
    struct Case {
        const char* code;
        int direction, before, after;
    } cases[] = {
        {"Rope ", 2, 1, 2}, {"Rope ", 4, 2, 1}, {"Rope ", 1, 2, 2}, {"Rope ", 3, 1, 1},
        {"Wispo", 1, 1, 3}, {"Wispo", 1, 2, 3}, {"Wispo", 1, 4, 4}, {"Wispo", 2, 1, 2},
        {"Wispo", 2, 3, 4}, {"Wispo", 3, 3, 1}, {"Wispo", 3, 4, 1}, {"Wispo", 3, 2, 2},
        {"Wispo", 4, 2, 1}, {"Wispo", 4, 4, 3},
    };
    for (const Case& c : cases) {
        Sprite& s = Walker(c.code, c.direction, 1);
        s.Frame = static_cast<int16>(c.before);
        Run();
        EXPECT_EQ(s.Frame, c.after) << c.code << " dir " << c.direction << " from " << c.before;
    }
}

// Hurt: the Voskar, Rundo and Ossifar flash in place of walking and are
// knocked back; the Wispo floats on and is not; the Rope walks on regardless.
// None but the Rope paints a box while it flashes.
TEST_F(WalkersTest, HurtReactions) {
    struct Case {
        const char* code;
        float x, y;  // after one frame of hurt, knocked east (HurtMove 2)
        bool box;
    } cases[] = {
        {"RVosk", kX + 10, kY, false}, {"Rundo", kX + 10, kY, false}, {"Ossif", kX + 10, kY, false},
        {"Wispo", kX, kY - 1, false},  {"Rope ", kX, kY - 2, true},
    };
    for (const Case& c : cases) {
        Sprite& s = Walker(c.code, 1, c.code == std::string("Wispo") ? 1.0f : 2.0f);
        s.Hurt = 1;
        s.HurtMove = 2;
        Run();
        EXPECT_EQ(s.XPos, c.x) << c.code;
        EXPECT_EQ(s.YPos, c.y) << c.code;
        EXPECT_EQ(Collision(static_cast<int>(s.XPos), static_cast<int>(s.YPos)) == ColorRgb(254, 1, kWalkerSlot), c.box)
            << c.code;
        if (!c.box) {
            Run(15);
            EXPECT_EQ(s.Hurt, 0) << c.code;  // sixteen frames of flash
        }
    }
}

// The Voskar's face stops a sword thrust coming at it; from the side or
// behind the thrust hurts it.
TEST_F(WalkersTest, VoskarFrontBlocksTheSword) {
    const float dx[] = {0, 0, 1, 0, -1}, dy[] = {0, -1, 0, 1, 0};
    for (int facing = 1; facing <= 4; ++facing) {
        for (int blow = 1; blow <= 4; ++blow) {
            Sprite& s = Walker("RVosk", facing, 0);
            s.Health = 4;
            Player.SwordDamage = 1;
            Run();
            Hush();
            // The blade's test point 15 or 20 pixels ahead lands on the centre.
            const float reach = blow % 2 == 1 ? 15.0f : 20.0f;
            float x = s.XPos - dx[blow] * reach, y = s.YPos - dy[blow] * reach;
            CheckSwordHit(x, y, blow, 1);
            const bool faceOn = blow == OppositeDirection(facing);
            EXPECT_EQ(s.Health, faceOn ? 4 : 3) << "facing " << facing << " blow " << blow;
            EXPECT_EQ(s.Hurt, faceOn ? 0 : 1) << "facing " << facing << " blow " << blow;
            EXPECT_EQ(Played(kShieldSound), faceOn) << "facing " << facing << " blow " << blow;
        }
    }
}

// A walker boxed in on four sides stands for its walk instead of ending play.
TEST_F(WalkersTest, BoxedInWalkerStands) {
    Sprite& s = Walker("RVosk", 1, 2);
    s.Counter = s.MaxCount = 0;
    for (int i = 0; i < 3; ++i) {
        ClearCollision();
        Paint(0, 0, 1023, static_cast<int>(kY) - kSize - 2, kWall);
        Paint(0, static_cast<int>(kY) + kSize + 2, 1023, 767, kWall);
        Paint(0, 0, static_cast<int>(kX) - kSize - 2, 767, kWall);
        Paint(static_cast<int>(kX) + kSize + 2, 0, 1023, 767, kWall);
        EXPECT_NO_THROW(UpdateSprites());
        EXPECT_EQ(s.XPos, kX);
        EXPECT_EQ(s.YPos, kY);
    }
}

}  // namespace
