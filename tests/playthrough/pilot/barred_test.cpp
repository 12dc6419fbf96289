// The pilot's walk past a foe that stands in his way: in a corner (a wall at
// his back and one over him), a foe standing below and ahead of him bars
// every step but back into the walls, and his leading edge, which feels what
// he faces, would meet it with any step east or south. He takes none, and
// turns from it when he faces it; with the foe a row lower, the way round it
// above is open and he walks on. In a corridor too narrow to pass a foe
// standing in it off his row, he lines up with it and strikes it, his edge
// never on it.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/Geometry.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

constexpr float kCornerHalf = 23;  // half his size, as the game has it
constexpr float kCornerX = 440, kCornerY = 408;  // where the corner holds him
constexpr float kGoal = 700;                     // he goes east to here

struct BarredCase {
    const char* what;
    float foeDx, foeDy;  // the foe's centre from his
    float foeVx;         // how it goes
    int facing;
    bool walksOn;        // he steps east, on his way
};

class PilotBarred : public PilotTest {
protected:
    // A thrower at (x, y), painted there on the collision image, going at vx.
    static Foe Standing(float x, float y, float vx) {
        Foe f;
        f.slot = 2, f.name = "BFenk", f.red = Collide::Enemy, f.painted = true, f.bite = 1, f.speed = 2;
        f.x = x, f.y = y, f.halfW = 22, f.halfH = 24, f.vx = vx;
        ImageFillBox(CollisionImage, static_cast<int>(x - f.halfW), static_cast<int>(y - f.halfH),
                     static_cast<int>(x + f.halfW) - 1, static_cast<int>(y + f.halfH) - 1,
                     ColorRgb(Collide::Enemy, 0, f.slot));
        return f;
    }
};

TEST_F(PilotBarred, TakesNoStepIntoAFoeThatStandsInHisWay) {
    const BarredCase cases[] = {
        {"standing below and ahead of him, he facing the wall: no step", 30, 26, 0, kWest, false},
        {"standing so, he facing it: turned from it", 30, 26, 0, kEast, false},
        {"standing so, he facing south onto it: turned from it", 30, 26, 0, kSouth, false},
        {"going away from him: still no step into it", 30, 26, 2, kWest, false},
        {"a row lower, the way over it open: on his way", 30, 64, 0, kWest, true},
    };
    for (const BarredCase& c : cases) {
        OnFreeGround(kCornerX, kCornerY);
        const Colour wall = ColorRgb(Collide::Wall, 0, 0);
        ImageFillBox(CollisionImage, 0, 0, static_cast<int>(kCornerX - kCornerHalf) - 2, 767, wall);  // at his back
        ImageFillBox(CollisionImage, 0, 0, 1023, static_cast<int>(kCornerY - kCornerHalf) - 2, wall);  // over him
        Player.SpriteSize = static_cast<int16>(kCornerHalf);
        Sight see = Seeing();
        see.half = kCornerHalf;
        see.facing = c.facing;
        see.health = see.maxHealth = 14;
        see.foes = {Standing(kCornerX + c.foeDx, kCornerY + c.foeDy, c.foeVx)};
        OnePass one(see, Act::Reach);
        Target east;
        east.at = [](float x, float) { return x >= kGoal; };
        const int d = Go(one.pass, east);
        EXPECT_EQ(c.walksOn, d == kEast && one.hands.Wants(kMoveKey[kEast])) << c.what;
        if (c.walksOn) continue;
        // Whatever he presses, his leading edge stays off the foe: no step
        // east or south, and turned west or north where he faced it.
        EXPECT_FALSE(one.hands.Wants(kMoveKey[kEast])) << c.what;
        EXPECT_FALSE(one.hands.Wants(kMoveKey[kSouth])) << c.what;
        const bool turns = one.hands.Wants(kMoveKey[kWest]) || one.hands.Wants(kMoveKey[kNorth]);
        EXPECT_EQ(c.facing == kEast || c.facing == kSouth, turns) << c.what;
    }
}

// The corridor from y 385 to 480, the foe standing in it off his row and
// out of his sword's reach: pass after pass (the sword first, as every leg
// defends, then the walk east), he steps as the keys say until he swings.
TEST_F(PilotBarred, LinesUpWithAFoeThatStandsInHisWayAndStrikesIt) {
    OnFreeGround(kCornerX, kCornerY);
    const Colour wall = ColorRgb(Collide::Wall, 0, 0);
    ImageFillBox(CollisionImage, 0, 0, 1023, static_cast<int>(kCornerY - kCornerHalf) - 2, wall);
    ImageFillBox(CollisionImage, 0, 482, 1023, 767, wall);
    Player.SpriteSize = static_cast<int16>(kCornerHalf);
    Player.SwordDamage = 1;
    Player.Direction = kEast;
    const Foe f = Standing(530, 440, 0);
    Target east;
    east.at = [](float x, float) { return x >= kGoal; };
    bool swung = false;
    for (int pass = 0; pass < 40 && !swung; ++pass) {
        Sight see = Seeing();
        see.half = kCornerHalf;
        see.inField = true;
        see.health = 10, see.maxHealth = 14;
        see.foes = {f};
        ASSERT_FALSE(Touches(see.x, see.y, see.half, f, 0)) << "walked into it at " << see.x << "," << see.y;
        OnePass one(see, Act::Reach);
        if (!Strike(one.pass)) Go(one.pass, east);
        swung = one.hands.Wants(kSwordKey);
        for (int d = 1; d <= 4; ++d) {
            if (!one.hands.Wants(kMoveKey[d])) continue;
            Player.Direction = static_cast<int16>(d);
            if (one.ground.Open(see.x, see.y, d)) Player.XPos += kDx[d] * kStep, Player.YPos += kDy[d] * kStep;
        }
    }
    EXPECT_TRUE(swung) << "stood at " << Player.XPos << "," << Player.YPos;
}

}  // namespace
