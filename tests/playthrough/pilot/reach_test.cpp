// The pilot on his way out of a room that shut again behind a push that had
// opened it (thrown down the stairs the push bared, he came back up to the
// block in its old place): with no foe left to beat he pushes it again, the
// way it went before; a room shut by foes still alive is not his to push
// open, nor one no push of his opened.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Names.h"
#include "playthrough/pilot/Acts.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

constexpr float kHeroHalf = 24;
constexpr float kBlockX = 500, kBlockY = 484, kBlockHalf = 25;
constexpr int kBlockSlot = 1, kFoeSlot = 1;

struct ShutCase {
    const char* what;
    int pushedBefore;  // the way a push opened this room, 0 none
    bool foeLeft;      // a foe the room counts is still about
    bool leans;        // he leans on the block that way
};

class PilotReach : public PilotTest {};

TEST_F(PilotReach, OpensARoomShutAgainByThePushThatOpenedIt) {
    const ShutCase cases[] = {
        {"pushed west before, nothing to beat: west again", kWest, false, true},
        {"pushed west before, a foe left: not before it is beaten", kWest, true, false},
        {"no push opened it", 0, false, false},
    };
    for (const ShutCase& c : cases) {
        FreeGround();
        DungeonView();
        SetZone(CurrentZone, kZoneDungeonRoom, 0);
        Game.ZoneName = "Room";
        Game.Lockdown = 1;
        Special& block = Specials(kBlockSlot);
        block = Special{};
        block.Active = 1, block.Name = "MBloc", block.Stage = 0;
        block.XPos = kBlockX, block.YPos = kBlockY;
        block.HalfWidth = block.HalfHeight = static_cast<int16>(kBlockHalf);
        Sprites(kFoeSlot).Active = Sprites(kFoeSlot).Hostile = c.foeLeft ? 1 : 0;
        Player.SpriteSize = static_cast<int16>(kHeroHalf);
        Player.XPos = kBlockX + kBlockHalf + kHeroHalf;  // at its east side
        Player.YPos = kBlockY;
        Sight see = Seeing();
        ASSERT_TRUE(see.shut) << c.what;
        OnePass one(see, Act::Reach);
        one.leg.zone = "Beyond";
        if (c.pushedBefore != 0) one.memory.opened["Room"] = c.pushedBefore;
        EXPECT_FALSE(PlayReach(one.pass)) << c.what;
        EXPECT_EQ(c.leans, one.hands.Wants(kMoveKey[kWest])) << c.what;
    }
}

}  // namespace
