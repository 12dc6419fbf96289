// The pilot's sword while the fight spares the last foe: of the last two, no
// blow goes at one while the other flashes from a hit off the blow's line, as
// that hit may be killing it and the blow would leave none; and he turns to
// no blow that would meet both (the beam flying on down the row).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Collide.h"
#include "core/Global.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

struct StrikeCase {
    const char* what;
    bool oneAtATime;      // the last two are left, the fight sparing the last
    bool targetFlashing;  // the foe in the thrust's reach
    bool otherFlashing;   // the foe across the room
    bool strikes;
};

Foe Walker(int slot, float x, float y, bool flashing) {
    Foe f;
    f.slot = slot, f.name = "Echor", f.red = Collide::Enemy, f.painted = true, f.flashing = flashing, f.loot = 3;
    f.x = x, f.y = y, f.halfW = f.halfH = 28, f.vy = 2, f.speed = 2, f.bite = 1;
    return f;
}

class PilotStrike : public PilotTest {
protected:
    // In the field facing east, the sword his, with these foes about.
    static Sight FacingEast(float health, std::vector<Foe> foes) {
        Player.SwordDamage = 1;
        Sight see = Seeing();
        see.inField = true;
        see.facing = kEast;
        see.maxHealth = 30, see.health = health;
        see.foes = std::move(foes);
        return see;
    }
};

TEST_F(PilotStrike, HoldsTheBlowWhileTheOtherOfTheLastTwoMayBeDying) {
    const StrikeCase cases[] = {
        {"the other whole: the blow", true, false, false, true},
        {"the other flashing from a hit: no blow", true, false, true, false},
        {"the foe struck flashing, the other whole: the blow", true, true, false, true},
        {"more are left: the blow, whatever flashes", false, false, true, true},
    };
    OnFreeGround(kHeroX, kHeroY);
    for (const StrikeCase& c : cases) {
        // Below full health: no beam, the blade alone.
        const Sight see = FacingEast(
            20, {Walker(1, kHeroX + 52, kHeroY, c.targetFlashing), Walker(2, kHeroX - 300, kHeroY - 60, c.otherFlashing)});
        OnePass one(see, Act::Earn);
        one.pass.oneAtATime = c.oneAtATime;
        EXPECT_EQ(c.strikes, Strike(one.pass) && one.hands.Wants(kSwordKey)) << c.what;
    }
}

// The last two in a row west of him at full health: a blow that way sends
// the beam on from the near one to the far one. Turned to it, he would hold
// the blow; a step back out of the line, and he would turn again, for ever.
TEST_F(PilotStrike, TurnsToNoBlowThatWouldMeetTheLastTwo) {
    const struct {
        const char* what;
        bool oneAtATime;
        float health;
        int turns;  // the key held, 0 none
    } cases[] = {
        {"sparing the last, at full health: no turn", true, 30, 0},
        {"more are left: he turns", false, 30, 'A'},
        {"below full health, no beam: he turns", true, 20, 'A'},
    };
    OnFreeGround(kHeroX, kHeroY);
    for (const auto& c : cases) {
        const Sight see = FacingEast(c.health, {Walker(1, kHeroX - 60, kHeroY, false), Walker(2, kHeroX - 260, kHeroY + 24, false)});
        OnePass one(see, Act::Earn);
        one.pass.oneAtATime = c.oneAtATime;
        Strike(one.pass);
        int held = 0;
        for (int d = 1; d <= 4; ++d)
            if (one.hands.Wants(kMoveKey[d])) held = kMoveKey[d];
        EXPECT_EQ(c.turns, held) << c.what;
        EXPECT_FALSE(one.hands.Wants(kSwordKey)) << c.what;
    }
}

}  // namespace
