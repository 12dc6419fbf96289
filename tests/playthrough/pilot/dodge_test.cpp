// The pilot's dodge: of the ways out of a shot's line that stay clear alike,
// one into (or past) the row a wide foe the blade does not hurt walks along
// comes last; other foes leave the ways in their order; the way the fight
// wants him to go comes first, unless it walks into the shot or into that row,
// or runs down the shot's line ahead of it.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

struct FoeCase {
    const char* what;
    const char* name;  // the foe's, "" none
    int red;
    float y, halfW, halfH;
    int side;  // the way he dodges
};

class PilotDodge : public PilotTest {
protected:
    // The way he dodges a shot from the east along his row (north, south and
    // west all keep clear of it), with the foe `c` names and the fight
    // wanting him to go `toward`; 0 when he does not.
    static int Dodged(const FoeCase& c, int toward) {
        OnFreeGround(kHeroX, kHeroY);
        Sight see = Seeing();
        see.facing = 1;
        if (*c.name != 0) {
            Foe f;
            f.slot = 1, f.name = c.name, f.red = c.red, f.painted = true;
            f.x = kHeroX, f.y = c.y, f.halfW = c.halfW, f.halfH = c.halfH;
            see.foes = {f};
        }
        Shot s;
        s.x = kHeroX + 200, s.y = kHeroY, s.halfW = s.halfH = 12, s.vx = -6, s.shieldClass = 1;
        see.shots = {s};
        OnePass one(see, Act::Beat);
        one.pass.toward = toward;
        if (!Dodge(one.pass)) return 0;
        return one.hands.Asked();
    }
};

TEST_F(PilotDodge, LeavesTheRowAWideFoeTheBladeDoesNotHurtSweeps) {
    const FoeCase cases[] = {
        {"no foe: the first way clear", "", 0, 0, 0, 0, 1},
        {"the crab's row north of him", "BYove", Collide::Armoured, 380, 70, 24, 3},
        {"the crab's row south of him", "BYove", Collide::Armoured, 590, 70, 24, 1},
        {"a foe the blade hurts", "Grudl", Collide::Enemy, 380, 70, 24, 1},
        {"a square foe has no row it sweeps", "Wispo", Collide::WeakPoint, 380, 24, 24, 1},
    };
    for (const FoeCase& c : cases) EXPECT_EQ(Dodged(c, 0), c.side) << c.what;
}

TEST_F(PilotDodge, TakesTheWayTheFightWantsWhereItIsAsClear) {
    const struct {
        FoeCase c;
        int toward;
    } cases[] = {
        {{"west wanted: down the shot's line ahead of it, only clear for a while", "", 0, 0, 0, 0, 1}, 4},
        {{"south wanted, as clear as north", "", 0, 0, 0, 0, 3}, 3},
        {{"east wanted: it walks into the shot", "", 0, 0, 0, 0, 1}, 2},
        {{"south wanted: into the crab's row", "BYove", Collide::Armoured, 590, 70, 24, 1}, 3},
        {{"west wanted beside the crab's row: down the shot's line", "BYove", Collide::Armoured, 380, 70, 24, 3}, 4},
    };
    for (const auto& k : cases) EXPECT_EQ(Dodged(k.c, k.toward), k.c.side) << k.c.what;
}

// A wait (a shift's, say) is no reason to stand in a shot's line; it still
// ends when its frames have passed.
TEST_F(PilotDodge, WaitingHeStepsOutOfAShotsLine) {
    for (const bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "a shot coming along his row" : "nothing coming");
        OnFreeGround(kHeroX, kHeroY);
        Sight see = Seeing();
        see.facing = 1;
        if (shot) {
            Shot s;
            s.x = kHeroX + 200, s.y = kHeroY, s.halfW = s.halfH = 12, s.vx = -6, s.shieldClass = 1;
            see.shots = {s};
        }
        OnePass one(see, Act::Wait);
        one.leg.a = 60;
        EXPECT_FALSE(PlayLeg(one.pass));
        EXPECT_EQ(shot, one.hands.Asked() != 0);
        one.pass.frame = 60;
        EXPECT_TRUE(PlayLeg(one.pass)) << "the wait ends on time";
    }
}

// A step aside that took him out of the zone he waited in: back through the
// way he went, and the wait lasts until he is.
TEST_F(PilotDodge, AWaitLeftInAnotherZoneEndsBackInItsOwn) {
    OnFreeGround(kHeroX, kHeroY);
    CurrentZone.ExitWest = "Waited";
    ImageFillBox(CollisionImage, 0, 200, 7, 767, ColorRgb(Collide::Exit, 0, kWest));
    Sight see = Seeing();
    OnePass one(see, Act::Wait);
    one.leg.a = 60;
    one.memory.leg.zone = "Waited";
    one.pass.frame = 600;
    EXPECT_FALSE(PlayLeg(one.pass)) << "not back yet";
    EXPECT_TRUE(one.hands.Wants(kMoveKey[4])) << "west, to the zone he waited in";
}

}  // namespace
