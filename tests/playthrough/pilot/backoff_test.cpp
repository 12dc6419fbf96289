// The pilot's back off near traps: a trap at rest off his lines is nothing to
// back off from; a way back that ends where a trap rests, or in the line of
// one at rest, is taken only when no other way is left. And the spot he backs
// off to lies out of the foes' reach: a foe walking to and fro along the row
// beside a dead end reaches into it, so he goes round the end of the wall
// that closes his row instead, past the foe if need be. Cornered where a
// corridor ends at the page's edge, he steps over it into the zone beyond.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

constexpr float kHalf = 24;
constexpr int kTrapSlot = 1;

enum class Closing { kNone, kFoe, kTrapHome };  // what comes at him along his row from the east

struct TrapCase {
    const char* what;
    Closing closing;
    float restX, restY;  // a trap's resting place (0: none)
    bool atRest;         // a trap lies there now
    float health;
    unsigned unsafe;  // ways Dodge bars
    bool backs;
    int side;  // the way he takes (0 any but west)
};

Foe Trap(float x, float y, bool resting) {
    Foe t;
    t.slot = kTrapSlot, t.name = "Trap", t.red = Collide::Trap, t.painted = true, t.resting = resting;
    t.x = x, t.y = y, t.halfW = t.halfH = kHalf;
    t.bite = 0.25f, t.speed = 4;  // seen on its dash
    return t;
}

class PilotBackOff : public PilotTest {};

TEST_F(PilotBackOff, KeepsOffWhereTrapsMeetHimWhileAnotherWayIsThere) {
    const unsigned allButWest = (1u << kNorth) | (1u << kEast) | (1u << kSouth);
    const TrapCase cases[] = {
        {"a trap at rest off his lines, his health low", Closing::kNone, 422, 375, true, 0.5f, 0, false, 0},
        {"a foe closing, no trap: straight back", Closing::kFoe, 0, 0, false, 30, 0, true, kWest},
        {"a trap sliding home: not back onto its resting place", Closing::kTrapHome, 436, kHeroY, false, 30, 0, true, 0},
        {"a foe closing: not back into a resting trap's column", Closing::kFoe, 476, 700, true, 30, 0, true, 0},
        {"no other way left: onto the resting place", Closing::kTrapHome, 436, kHeroY, false, 30, allButWest, true,
         kWest},
    };
    OnFreeGround(kHeroX, kHeroY);
    for (const TrapCase& c : cases) {
        Sight see = Seeing();
        see.half = kHalf;
        see.health = c.health;
        if (c.restX != 0) {
            Box rest;
            rest.slot = kSlots + kTrapSlot, rest.x = c.restX, rest.y = c.restY, rest.halfW = rest.halfH = kHalf;
            see.rests = {rest};
            if (c.atRest) see.traps = {rest}, see.foes.push_back(Trap(c.restX, c.restY, true));
        }
        if (c.closing == Closing::kFoe) {
            Foe f;
            f.slot = 2, f.name = "Grudl", f.red = Collide::Enemy, f.painted = true;
            f.x = kHeroX + 64, f.y = kHeroY, f.halfW = f.halfH = kHalf, f.vx = -2, f.speed = 2, f.bite = 0.5f;
            see.foes.push_back(f);
        } else if (c.closing == Closing::kTrapHome) {
            Foe t = Trap(kHeroX + 64, kHeroY, false);
            t.vx = -2;
            see.foes.push_back(t);
            Box sliding = t;
            sliding.slot = kSlots + kTrapSlot;
            see.traps = {sliding};
        }
        OnePass one(see, Act::Reach, c.unsafe);
        const bool backs = BackOff(one.pass);
        EXPECT_EQ(c.backs, backs) << c.what;
        if (!backs) continue;
        if (c.side != 0) {
            EXPECT_TRUE(one.hands.Wants(kMoveKey[c.side])) << c.what;
        } else {
            EXPECT_FALSE(one.hands.Wants(kMoveKey[kWest])) << c.what;
        }
    }
}

// A corner: his row runs east to a wall, a wall over it from x 520 on; the
// row south of his is a foe's beat, which runs west from below him.
struct CornerCase {
    const char* what;
    float heroX;
    float foeX, foeVx;  // on the row south of his
    float beatWest, beatEast;  // where it has walked to and fro lately
    bool hurt;
    int side;  // the way he backs off
};

TEST_F(PilotBackOff, BacksOffOnlyOutOfAFoesReach) {
    constexpr float kRowSouth = kHeroY + 2 * kHalf;
    const CornerCase cases[] = {
        {"it comes along the row south: round the wall's end, not into the corner", 508, 448, 2, 380, 448, false,
         kWest},
        {"hurt, it rests at the west end of a beat that reaches the corner: round the wall's end", 548, 468, 0, 420,
         580, true, kWest},
        {"hurt, its beat stops short of the corner: straight back into it", 508, 430, 0, 400, 430, true, kEast},
    };
    for (const CornerCase& c : cases) {
        OnFreeGround(c.heroX, kHeroY);
        ImageFillBox(CollisionImage, 520, 380, 1023, static_cast<int>(kHeroY - kHalf) - 1, ColorRgb(Collide::Wall, 0, 0));
        ImageFillBox(CollisionImage, 600, 0, 1023, 767, ColorRgb(Collide::Wall, 0, 0));
        Sight see = Seeing();
        see.half = kHalf;
        see.health = 30;
        Foe f;
        f.slot = 2, f.name = "BQarn", f.red = Collide::Enemy, f.painted = true, f.bite = 4, f.speed = 2;
        f.x = c.foeX, f.y = kRowSouth, f.halfW = f.halfH = kHalf, f.vx = f.driftX = c.foeVx;
        f.beat = f;
        f.beat.x = (c.beatWest + c.beatEast) / 2, f.beat.halfW = (c.beatEast - c.beatWest) / 2 + kHalf;
        see.foes = {f};
        OnePass one(see, Act::Reach);
        if (c.hurt) one.memory.hurtAt = 0;
        ASSERT_TRUE(BackOff(one.pass)) << c.what;
        EXPECT_TRUE(one.hands.Wants(kMoveKey[c.side])) << c.what;
    }
}

// A corridor along his row ends at the page's east edge; a foe whose touch
// costs half his health patrols it and comes east at him. Nowhere in it is
// out of its reach: over the edge is, where a zone lies beyond.
TEST_F(PilotBackOff, CorneredAtThePagesEdgeHeStepsOverIt) {
    struct EdgeCase {
        const char* what;
        const char* beyond;  // the zone past the east edge
        bool backs;
    };
    const EdgeCase cases[] = {
        {"a zone beyond: over the edge", "Vale35", true},
        {"no zone beyond: nowhere to go", "NULL", false},
    };
    for (const EdgeCase& c : cases) {
        OnFreeGround(994, kHeroY);
        CurrentZone.ExitEast = c.beyond;
        const int top = static_cast<int>(kHeroY - kHalf) - 2, bottom = static_cast<int>(kHeroY + kHalf) + 2;
        ImageFillBox(CollisionImage, 700, 200, 1023, top - 1, ColorRgb(Collide::Wall, 0, 0));
        ImageFillBox(CollisionImage, 700, bottom + 1, 1023, 767, ColorRgb(Collide::Wall, 0, 0));
        if (std::string_view(c.beyond) != "NULL")
            ImageFillBox(CollisionImage, 1016, top, 1023, bottom, ColorRgb(Collide::Exit, 0, kEast));
        else
            ImageFillBox(CollisionImage, 1016, top, 1023, bottom, ColorRgb(Collide::Wall, 0, 0));
        Sight see = Seeing();
        see.half = kHalf;
        see.health = 4;
        Foe f;
        f.slot = 2, f.name = "BVosk", f.red = Collide::Enemy, f.painted = true, f.bite = 2, f.speed = 2;
        f.x = 930, f.y = kHeroY, f.halfW = f.halfH = kHalf, f.vx = f.driftX = 2;
        f.beat = f;
        f.beat.x = 830, f.beat.halfW = 100 + kHalf;
        see.foes = {f};
        OnePass one(see, Act::Reach);
        EXPECT_EQ(c.backs, BackOff(one.pass)) << c.what;
        if (c.backs) {
            EXPECT_TRUE(one.hands.Wants(kMoveKey[kEast])) << c.what;
        }
    }
}

}  // namespace
