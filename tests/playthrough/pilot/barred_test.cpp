// The pilot's walk past a foe that stands in his way: in a corner (a wall at
// his back and one over him), a foe standing below and ahead of him bars
// every step but back into the walls, and his leading edge, which feels what
// he faces, would meet it with any step east or south. He takes none, and
// turns from it when he faces it; with the foe a row lower, the way round it
// above is open and he walks on.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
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

class PilotBarred : public PilotTest {};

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
        Foe f;
        f.slot = 2, f.name = "BFenk", f.red = Collide::Enemy, f.painted = true, f.bite = 1, f.speed = 2;
        f.x = kCornerX + c.foeDx, f.y = kCornerY + c.foeDy, f.halfW = 22, f.halfH = 24, f.vx = c.foeVx;
        see.foes = {f};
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

}  // namespace
