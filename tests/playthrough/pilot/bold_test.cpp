// The pilot going through shots that kept crossing his way: for the moment
// he does, he dodges none, and takes a hit at most: the first that meets him
// ends it, and he dodges the next.
#include <gtest/gtest.h>

#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

class PilotBold : public PilotTest {};

TEST_F(PilotBold, TakesOneHitAtMostBeforeDodgingAgain) {
    constexpr int kNow = 1000;
    const struct {
        const char* what;
        int boldFrom;  // the frame he went through from, -1 never
        int hurtAt;
        bool dodges;
    } cases[] = {
        {"never went through: he dodges", -1, -1000, true},
        {"going through, not hurt", kNow - 20, -1000, false},
        {"going through, hurt before he went", kNow - 20, kNow - 200, false},
        {"going through, hurt as he went", kNow - 20, kNow - 20, true},
        {"going through, hurt on the way", kNow - 20, kNow - 5, true},
        {"the moment is over", kNow - 200, -1000, true},
    };
    for (const auto& c : cases) {
        OnFreeGround(kHeroX, kHeroY);
        Sight see = Seeing();
        see.facing = 1;
        Shot s;  // from the east along his row, his shield no help
        s.x = kHeroX + 120, s.y = kHeroY, s.halfW = s.halfH = 12, s.vx = -6, s.shieldClass = 1;
        see.shots = {s};
        OnePass one(see, Act::Reach);
        one.pass.frame = kNow;
        one.memory.hurtAt = c.hurtAt;
        // As ShotsOnTheWay sets it when he goes: for a second and a half.
        if (c.boldFrom >= 0) one.memory.zone.boldUntil = c.boldFrom + 3 * kFps / 2;
        EXPECT_EQ(c.dodges, Dodge(one.pass)) << c.what;
    }
}

}  // namespace
