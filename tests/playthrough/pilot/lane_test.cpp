// The pilot in a firing foe's line: one that fires ahead of it, standing (held
// by the wall it charges into) and facing him, or going his way, has him step
// across and out of its line; one facing or going away, or one that has not
// been seen to fire so, leaves him be. And the way out never runs down the
// line towards it: past it is only through it.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

constexpr float kLaneHalf = 24;

struct LaneCase {
    const char* what;
    bool firesAhead;
    float driftX;  // its pace along his row (0: it stands)
    int facing;
    bool leaves;
};

class PilotLane : public PilotTest {};

TEST_F(PilotLane, StepsOutOfTheLineOfAFoeThatFiresDownIt) {
    const LaneCase cases[] = {
        {"standing against a wall, facing him", true, 0, kWest, true},
        {"coming his way", true, -2, kWest, true},
        {"standing, facing away", true, 0, kEast, false},
        {"going away, turned to him a moment", true, 2, kWest, false},
        {"never seen to fire down its way", false, 0, kWest, false},
    };
    OnFreeGround(kHeroX, kHeroY);
    for (const LaneCase& c : cases) {
        Sight see = Seeing();
        see.half = kLaneHalf;
        see.health = 30;
        Foe f;
        f.slot = 1, f.name = "BMagr", f.red = Collide::Enemy, f.painted = true, f.firesAhead = c.firesAhead;
        f.x = kHeroX + 150, f.y = kHeroY + 10, f.halfW = f.halfH = kLaneHalf;
        f.vx = f.driftX = c.driftX, f.speed = 2, f.facing = c.facing, f.bite = 0.5f;
        see.foes = {f};
        OnePass one(see, Act::Beat);
        EXPECT_EQ(c.leaves, LeaveLane(one.pass)) << c.what;
        if (c.leaves) {
            EXPECT_TRUE(one.hands.Wants(kMoveKey[kNorth]) || one.hands.Wants(kMoveKey[kSouth])) << c.what;
        }
    }
}

TEST_F(PilotLane, NeverLeavesTheLineTowardsTheFoeThatFiresDownIt) {
    // His row walled north and south from x 400 to the east wall; open west of that.
    OnFreeGround(kHeroX, kHeroY);
    const Colour wall = ColorRgb(Collide::Wall, 0, 0);
    const int top = static_cast<int>(kHeroY - kLaneHalf), bottom = static_cast<int>(kHeroY + kLaneHalf);
    ImageFillBox(CollisionImage, 400, 200, 1023, top - 1, wall);
    ImageFillBox(CollisionImage, 400, bottom + 1, 1023, 767, wall);
    Sight see = Seeing();
    see.half = kLaneHalf;
    see.health = 30;
    Foe f;
    f.slot = 1, f.name = "BMagr", f.red = Collide::Enemy, f.painted = true, f.firesAhead = true;
    f.x = kHeroX + 40, f.y = kHeroY, f.halfW = f.halfH = kLaneHalf, f.speed = 2, f.facing = kWest, f.bite = 0.5f;
    see.foes = {f};
    OnePass one(see, Act::Beat);
    LeaveLane(one.pass);
    EXPECT_FALSE(one.hands.Wants(kMoveKey[kEast]));
}

}  // namespace
