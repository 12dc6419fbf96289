// The pilot at foes going round a hub, in a room too narrow to go round
// them and with no room for his place on his side: he goes across their
// round only through a gap, and does not stand in it as one comes upon him;
// waiting on his side, he swings at those going by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

class PilotWaylay : public PilotTest {
protected:
    static constexpr float kHubX = 500, kHubY = 384;
    static constexpr float kRadius = 120, kRim = 7.5f;  // the round, and an orbiter's pace along it

    // Walls above and below the round, too near to go round it, and one
    // west of him, too near the hub for his place on that side.
    static void NarrowRoom(int westWall = 339) {
        FreeGround();
        const Colour wall = ColorRgb(Collide::Wall, 0, 0);
        ImageFillBox(CollisionImage, 0, 0, 1023, static_cast<int>(kHubY - 140), wall);
        ImageFillBox(CollisionImage, 0, static_cast<int>(kHubY + 140), 1023, 767, wall);
        ImageFillBox(CollisionImage, 0, 0, westWall, 767, wall);
    }

    // The hub, and orbiters at these angles going round it clockwise.
    static std::vector<Foe> Round(const std::vector<float>& angles) {
        std::vector<Foe> foes;
        Foe hub;
        hub.slot = 1, hub.name = "Orbix", hub.x = kHubX, hub.y = kHubY, hub.halfW = hub.halfH = 15, hub.bite = 2;
        foes.push_back(hub);
        int slot = 2;
        for (const float a : angles) {
            Foe f;
            f.slot = slot++, f.owner = 1, f.name = "SOrbi", f.painted = true, f.bite = 2, f.speed = kRim;
            f.x = kHubX + kRadius * std::cos(a), f.y = kHubY + kRadius * std::sin(a);
            f.vx = -kRim * std::sin(a), f.vy = kRim * std::cos(a);
            f.halfW = f.halfH = 10;
            foes.push_back(f);
        }
        return foes;
    }
};

TEST_F(PilotWaylay, GoesAcrossTheRoundOnlyThroughAGap) {
    constexpr float kPi = 3.14159265f;
    const struct {
        const char* what;
        float heroX;
        std::vector<float> angles;
        bool moves;   // a move key held
        int side;     // ... this one (0: any)
    } cases[] = {
        {"one about to cross his way: he waits outside", 340, {kPi - 0.25f, -0.25f}, false, 0},
        {"one has just gone by, the other far off: he goes", 340, {kPi + 0.5f, 0.5f}, true, 0},
        {"standing in the round with one upon him: he does not stand there", 372, {kPi - 0.45f, -0.45f}, true, 0},
    };
    for (const auto& c : cases) {
        NarrowRoom();
        Player.XPos = c.heroX;
        Player.YPos = kHubY;
        Sight see = Seeing();
        see.foes = Round(c.angles);
        OnePass one(see, Act::Reach);
        // Seen wider before: no place outside it is left on his side.
        one.memory.zone.ring.widestX = one.memory.zone.ring.widestY = kRadius + 20;
        ASSERT_TRUE(Waylay(one.pass)) << c.what;
        EXPECT_EQ(c.moves, one.hands.Asked() != 0) << c.what << " (" << one.pass.by << ")";
        if (c.side != 0) {
            EXPECT_TRUE(one.hands.Wants(kMoveKey[c.side])) << c.what << " (" << one.pass.by << ")";
        }
    }
}

TEST_F(PilotWaylay, WaitingOnHisSideHeSwingsAtThoseGoingBy) {
    constexpr float kPi = 3.14159265f;
    // A pocket west of the round, outside where it reaches at its widest,
    // with too little room for his place.
    const struct {
        const char* what;
        int facing;
        float heroX;
        float angle;  // of the orbiter nearest him
        bool swings;
        int side;     // a move key held (0: none)
    } cases[] = {
        {"facing the hub, one about to go by his blade: the sword", kEast, 332, kPi - 0.15f, true, 0},
        {"facing the hub, none near: he stands", kEast, 332, kPi / 2 + 0.6f, false, 0},
        {"facing away: he turns to the hub", kWest, 332, kPi - 0.15f, false, kEast},
    };
    for (const auto& c : cases) {
        NarrowRoom(350);
        Player.XPos = c.heroX;
        Player.YPos = kHubY;
        Sight see = Seeing();
        see.facing = c.facing;
        see.foes = Round({c.angle, c.angle + kPi});
        OnePass one(see, Act::Reach);
        ASSERT_TRUE(Waylay(one.pass)) << c.what;
        EXPECT_EQ(c.swings, one.hands.Wants(kSwordKey)) << c.what << " (" << one.pass.by << ")";
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(d == c.side, one.hands.Wants(kMoveKey[d])) << c.what << " way " << d;
    }
}

}  // namespace
