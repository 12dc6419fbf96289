// The pilot's ground: with the ladder, water a cell wide is crossed straight
// over; wider water, a wall in it, or a ladder already laid elsewhere bar it.
#include <gtest/gtest.h>

#include "core/Collide.h"
#include "core/Names.h"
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

        Sight see;
        see.Read();
        Ground ground;
        ground.Refresh(see, 0);
        Target beyond;
        beyond.at = [&](float x, float) { return x > static_cast<float>(right) + Player.SpriteSize; };
        EXPECT_EQ(c.step, ground.Walk(see, beyond)) << c.what;
    }
}

}  // namespace
