// The pilot standing still beside a block in a cleared room: where his body
// covers the spot the game feels a push at, every frame counts towards a push
// (a hit that threw him against it once sent a block the wrong way), so he
// steps off unless the push is the one his leg makes; anywhere else, or with
// a foe left, he stands.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Names.h"
#include "playthrough/pilot/Behaviours.h"
#include "playthrough/pilot/pilot_fixture.h"

namespace {

using namespace playthrough::pilot;

class PilotLeave : public PilotTest {
protected:
    static constexpr float kHalf = 24, kAtX = 500, kAtY = 484;
    static constexpr int kSlot = 1;

    // A room with a block of this name at rest a cell wide, a foe left or
    // not, and the hero's size.
    static void RoomWithABlock(const char* name, bool foeLeft) {
        FreeGround();
        DungeonView();
        SetZone(CurrentZone, kZoneDungeonRoom, 0);
        Special& block = Specials(kSlot);
        block = Special{};
        block.Active = 1, block.Name = name, block.Stage = 0;
        block.XPos = kAtX, block.YPos = kAtY;
        block.HalfWidth = static_cast<int16>(Game.TileWidth / 2), block.HalfHeight = static_cast<int16>(Game.TileHeight / 2);
        Sprites(kSlot).Active = Sprites(kSlot).Hostile = foeLeft ? 1 : 0;
        Player.SpriteSize = static_cast<int16>(kHalf);
    }
};

TEST_F(PilotLeave, StandingStillHeDoesNotLeanOnABlock) {
    const struct {
        const char* what;
        int at;        // the block's side he stands beside (0: a cell off it)
        bool foeLeft;
        int pushing;   // the way the leg pushes it, 0 none
        int steps;     // the way he steps, 0 none
    } cases[] = {
        {"beside its east side", kEast, false, 0, kEast},
        {"beside its north side", kNorth, false, 0, kNorth},
        {"beside its west side", kWest, false, 0, kWest},
        {"beside its south side", kSouth, false, 0, kSouth},
        {"a cell off it", 0, false, 0, 0},
        {"beside it with a foe left: the block does not move yet", kEast, true, 0, 0},
        {"pushing it east, beside its west side: his lean", kWest, false, kEast, 0},
        {"pushing it east, beside its south side: off it", kSouth, false, kEast, kSouth},
    };
    for (const auto& c : cases) {
        RoomWithABlock("MBloc", c.foeLeft);
        // His side against the block's, as a throw leaves him.
        const float offX = Game.TileWidth / 2 + kHalf, offY = Game.TileHeight / 2 + kHalf;
        Player.XPos = kAtX + (c.at == 0 ? 2 * offX : kDx[c.at] * offX);
        Player.YPos = kAtY + (c.at == 0 ? 0 : kDy[c.at] * offY);
        const Sight see = Seeing();
        OnePass one(see, Act::Reach);
        EXPECT_EQ(c.steps != 0, StepOffBlock(one.pass, c.pushing)) << c.what;
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(d == c.steps, one.hands.Wants(kMoveKey[d])) << c.what << " way " << d;
    }
}

// On his way to push a block, the walk keeps his body off the spots beside
// its other sides: passing beneath it to its west side, every frame over its
// south spot counted towards a push north.
TEST_F(PilotLeave, OnHisWayToPushABlockHeKeepsOffItsOtherSides) {
    RoomWithABlock("SBloc", false);
    // Beneath it, his body over its south spot, a little east of its middle.
    Player.XPos = kAtX + 12;
    Player.YPos = kAtY + Game.TileHeight / 2 + kHalf + 2;
    const Sight see = Seeing();
    OnePass one(see, Act::Push);
    ASSERT_TRUE(PushBlock(one.pass, kEast));
    EXPECT_TRUE(one.hands.Wants(kMoveKey[kSouth])) << "off the spot first, not west along beneath it";
}

}  // namespace
