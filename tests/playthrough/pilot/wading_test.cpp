// The pilot's ground: with the ladder, water a cell wide is crossed straight
// over; wider water, a wall in it, or a ladder already laid elsewhere bar it.
// Near a ladder laid, where it stays, the only way over is on it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Collide.h"
#include "core/Names.h"
#include "objects/items/Ladder.h"
#include "playthrough/pilot/Ground.h"
#include "world/world_fixture.h"

namespace {

using playthrough::pilot::Ground;
using playthrough::pilot::kNowhere;
using playthrough::pilot::Sight;
using playthrough::pilot::Target;

constexpr int kChannelLeft = 400;  // the water's west shore; the hero stands west of it

struct Case {
    const char* what;
    int cells;       // the channel's width in cells
    bool ladder;
    bool laid;       // the ladder lies elsewhere already
    bool wallInIt;   // a wall across the channel's middle, along the whole of it
    int step;        // the walk's first step to the far shore
};

class PilotWading : public WorldTest {};

// The first step of his walk from where he stands to beyond the channel,
// whose east shore is `right`.
int StepOver(Ground& ground, int right) {
    Sight see;
    see.Read();
    ground.Refresh(see, 0);
    Target beyond;
    beyond.at = [&](float x, float) { return x > static_cast<float>(right) + Player.SpriteSize; };
    return ground.Walk(see, beyond);
}

TEST_F(PilotWading, CrossesWaterOneCellWideWithTheLadder) {
    const Case cases[] = {
        {"a cell of water, the ladder", 1, true, false, false, kEast},
        {"a cell of water, no ladder", 1, false, false, false, kNowhere},
        {"two cells of water", 2, true, false, false, kNowhere},
        {"the ladder laid elsewhere: the walk to the water takes it up", 1, true, true, false, kEast},
        {"a wall in the water", 1, true, false, true, kNowhere},
    };
    OverworldView();
    CollisionImage = ImageNew(1024, 768);
    for (const Case& c : cases) {
        ImageSetDest(CollisionImage);
        ImageClear();  // free ground: the probes read opaque black; the channel runs top to bottom
        const int right = kChannelLeft + c.cells * static_cast<int>(Game.TileWidth) - 1;
        ImageFillBox(CollisionImage, kChannelLeft, 0, right, 767, ColorRgb(Collide::Water, 0, 0));
        if (c.wallInIt)
            ImageFillBox(CollisionImage, kChannelLeft + 20, 0, kChannelLeft + 24, 767, ColorRgb(Collide::Wall, 0, 0));
        Player.XPos = 300;
        Player.YPos = 484;
        Player.HaveLadder = c.ladder ? 1 : 0;
        Player.LadderPlaced = c.laid ? 1 : 0;

        Ground ground;
        EXPECT_EQ(c.step, StepOver(ground, right)) << c.what;
    }
}

// Laid a row off his, where he stands at the shore, it stays: the water in
// his row cannot be crossed, and another row only once he is far enough off
// that it is taken up.
TEST_F(PilotWading, NearALadderLaidHeCrossesOnIt) {
    OverworldView();
    CollisionImage = ImageNew(1024, 768);
    ImageSetDest(CollisionImage);
    ImageClear();
    const int right = kChannelLeft + static_cast<int>(Game.TileWidth) - 1;
    ImageFillBox(CollisionImage, kChannelLeft, 0, right, 767, ColorRgb(Collide::Water, 0, 0));
    Player.XPos = static_cast<float>(kChannelLeft) - Player.SpriteSize - 1;
    Player.YPos = 484;
    // Laid where he stood a few steps north, over the water, which reads as
    // free ground under it as the game paints it.
    Special& ladder = Specials(1);
    ladder.Active = 1;
    ladder.Name = "Ladde";
    ladder.XPos = static_cast<float>(kChannelLeft) + Game.TileWidth / 2;
    ladder.YPos = Player.YPos - 28;
    ladder.HalfWidth = static_cast<int16>(Game.TileWidth / 2 - 1);
    ladder.HalfHeight = static_cast<int16>(Game.TileHeight / 2 - 1);
    ImageFillBox(CollisionImage, static_cast<int>(ladder.XPos) - ladder.HalfWidth - 4,
                 static_cast<int>(ladder.YPos) - ladder.HalfHeight - 1, static_cast<int>(ladder.XPos) + ladder.HalfWidth + 3,
                 static_cast<int>(ladder.YPos) + ladder.HalfHeight + 1, ColorRgb(0, 0, 0));
    Player.HaveLadder = 1;
    Player.LadderPlaced = 1;
    ASSERT_TRUE(LadderStays(ladder, Player.XPos, Player.YPos));

    Ground ground;
    ASSERT_NE(kNowhere, StepOver(ground, right));
    // Over the water on the ladder, or where it no longer stays.
    for (const auto& at : ground.Path(1000)) {
        if (at.x > kChannelLeft - Player.SpriteSize && at.x < right + Player.SpriteSize) {
            EXPECT_TRUE(std::fabs(at.y - ladder.YPos) < 4 || !LadderStays(ladder, at.x, at.y)) << at.x << "," << at.y;
        }
    }
}

}  // namespace
