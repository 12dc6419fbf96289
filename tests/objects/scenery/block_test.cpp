// The push blocks in the world's own rooms: L4-6 and L7-5 hold a block that
// slides once (in L4-6 north onto the room's switch), L3-5 one that slides
// again and again (two cells east of it lies the switch).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Collide.h"
#include "core/Objects.h"
#include "objects/scenery/Scenery.h"
#include "objects/scenery/scenery_room_fixture.h"
#include "sprites/SpawnSprite.h"

namespace {

// A room's block of one code, put on a cell, and the side the hero presses it from.
struct BlockPlace {
    const char* room;
    const char* code;
    int column, row;
    int heroSide;
};

class BlockTest : public SceneryRoomTest {
protected:
    // The room entered afresh (the last room's blocks cleared), its block put
    // and the hero against it.
    static Special* PutBlock(const BlockPlace& at) {
        ClearAllObjects();
        Special* block = Enter(at.room, at.code);
        if (block == nullptr) return nullptr;
        block->XPos = CentreX(at.column);
        block->YPos = CentreY(at.row);
        HeroAgainst(*block, at.heroSide);
        return block;
    }
};

constexpr int kPushFrames = 15;

// The passes from the fifteenth counted push to the block at rest on the next
// cell: the slide is set up, runs one pixel a pass, and ends.
int SlidePasses(bool vertical) {
    return 1 + static_cast<int>(std::lround(vertical ? Game.TileHeight : Game.TileWidth)) + 1;
}

TEST_F(BlockTest, FifteenCountedFramesMoveItOneCellOnlyWhileTheRoomIsCleared) {
    Special* block = Enter("L4-6", "MBloc");
    ASSERT_NE(nullptr, block);
    const float x0 = block->XPos, y0 = block->YPos;
    const int enemy = KeepUncleared();
    HeroAgainst(*block, kSouth);
    Passes(60);
    EXPECT_EQ(0, block->Counter) << "an enemy left: the hero only stands against it";
    EXPECT_EQ(0, block->Stage);

    RemoveSprite(enemy);
    Passes(kPushFrames - 1);
    EXPECT_EQ(kPushFrames - 1, block->Counter);
    EXPECT_EQ(0, block->Stage);
    Passes(1);
    EXPECT_EQ(1, block->Stage) << "the fifteenth counted frame starts it";
    EXPECT_EQ(kNorth, block->Direction) << "away from the hero";

    Passes(SlidePasses(true));
    EXPECT_FLOAT_EQ(x0, block->XPos);
    EXPECT_FLOAT_EQ(y0 - std::lround(Game.TileHeight), block->YPos) << "one cell north, no further";
    EXPECT_EQ(4, block->Stage);
}

// It opens the room itself: in L4-6 it comes to rest on a switch, in L7-5 on
// bare floor.
TEST_F(BlockTest, TheOnceSlidingBlockOpensTheDoorsForGoodAndShowsHiddenStairs) {
    struct Case {
        const char* room;
        int heroSide;
    } const cases[] = {
        {"L4-6", kSouth},
        {"L7-5", kEast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ClearAllObjects();  // the last room's switch with them
        Game.Lockdown = 0;
        Game.ShowStairs = 0;
        Special* block = Enter(c.room, "MBloc");
        ASSERT_NE(nullptr, block);
        const int slide = SlidePasses(IsVertical(c.heroSide));
        HeroAgainst(*block, c.heroSide);
        Passes(2);
        ASSERT_EQ(1, Game.Lockdown) << "the room shuts with the hero inside";
        ASSERT_EQ(0, Game.ShowStairs);

        Passes(kPushFrames + slide);
        EXPECT_EQ(4, block->Stage);
        EXPECT_EQ(-1, Game.Lockdown);
        EXPECT_EQ(1, Game.ShowStairs);

        // Spent: the hero pushing on, or walking off, changes nothing any more.
        const float x = block->XPos, y = block->YPos;
        Passes(2 * (kPushFrames + slide));
        HeroAt(10, 5);
        Passes(20);
        EXPECT_FLOAT_EQ(x, block->XPos);
        EXPECT_FLOAT_EQ(y, block->YPos);
        EXPECT_EQ(-1, Game.Lockdown) << "open for good";
    }
}

TEST_F(BlockTest, TheRepeatableBlockRestsAfterEverySlideAndOpensNothingByItself) {
    Special* block = Enter("L3-5", "SBloc");
    ASSERT_NE(nullptr, block);
    const float x0 = block->XPos;
    HeroAgainst(*block, kWest);
    Passes(2);
    ASSERT_EQ(1, Game.Lockdown);

    Passes(kPushFrames + SlidePasses(false));
    EXPECT_EQ(0, block->Stage);
    EXPECT_EQ(0, block->Counter) << "at rest again, ready for the next push";
    EXPECT_FLOAT_EQ(x0 + std::lround(Game.TileWidth), block->XPos);
    EXPECT_EQ(1, Game.Lockdown) << "still shut";
    EXPECT_EQ(0, Game.ShowStairs);

    // And again: the second push brings it onto the switch, which opens the room.
    HeroAgainst(*block, kWest);
    Passes(kPushFrames + SlidePasses(false));
    EXPECT_FLOAT_EQ(x0 + 2 * std::lround(Game.TileWidth), block->XPos);
    EXPECT_EQ(-1, Game.Lockdown);
    EXPECT_EQ(1, Game.ShowStairs);

    // Pushed back off the switch, the room shuts again.
    HeroAgainst(*block, kEast);
    Passes(kPushFrames + SlidePasses(false));
    EXPECT_FLOAT_EQ(x0 + std::lround(Game.TileWidth), block->XPos);
    EXPECT_EQ(1, Game.Lockdown);
}

// The count is kept over every side: 15 in all start a slide toward where the
// last counted push sent it. A side whose far cell is a wall counts nothing,
// even when another side is pressed too.
TEST_F(BlockTest, CountsFromAnySideAndNotAgainstAWall) {
    Special* block = Enter("L3-5", "SBloc");
    ASSERT_NE(nullptr, block);
    // South of the block (4,4) lies floor, north of it (4,3) too; east (5,4) floor.
    HeroAgainst(*block, kNorth);
    Passes(10);
    EXPECT_EQ(10, block->Counter);
    EXPECT_EQ(kSouth, block->Direction);
    HeroAgainst(*block, kEast);
    Passes(kPushFrames - 10);
    EXPECT_EQ(1, block->Stage);
    EXPECT_EQ(kWest, block->Direction);
}

// A push is felt where the hero's body reaches five pixels beyond the
// block's edge, from any side; a body one pixel short of that is not felt.
TEST_F(BlockTest, APushIsFeltFiveBeyondTheEdgeAndNotFromOnePixelShort) {
    for (const int side : {kNorth, kEast, kSouth, kWest}) {
        for (const int gap : {5, 6}) {  // from the block's edge to the near edge of the hero's body
            SCOPED_TRACE(testing::Message() << "side " << side << ", gap " << gap);
            ClearAllObjects();
            Special* block = Enter("L3-5", "SBloc");
            ASSERT_NE(nullptr, block);
            HeroAgainst(*block, side);
            const float back = static_cast<float>(gap - 2);  // HeroAgainst puts the body two pixels beyond the edge
            if (side == kNorth) Player.YPos -= back;
            if (side == kSouth) Player.YPos += back;
            if (side == kEast) Player.XPos += back;
            if (side == kWest) Player.XPos -= back;
            Passes(3);
            EXPECT_EQ(gap <= 5 ? 3 : 0, block->Counter);
        }
    }
}

// The repeatable block comes to rest with no step left over: pushed one way
// and then across, it slides straight along the new axis and stays on the
// grid.
TEST_F(BlockTest, TheRepeatableBlockTurnsStraightAfterResting) {
    // Where the hero stands, and the key that walks him into the block.
    struct Push {
        int side;
        int key;
    };
    constexpr Push kEastward{kWest, 'D'}, kNorthward{kSouth, 'W'};
    struct Case {
        const char* what;
        Push first, second;
    } const cases[] = {
        {"east, then north", kEastward, kNorthward},
        {"north, then east", kNorthward, kEastward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAllObjects();
        Special* block = Enter("L3-5", "SBloc");  // on (4,4); (5,4), (4,3) and (5,3) are floor
        ASSERT_NE(nullptr, block);
        const float x0 = block->XPos, y0 = block->YPos;
        for (const Push& push : {c.first, c.second}) {
            HeroAgainst(*block, push.side);
            Hold(push.key, true);
            for (int pass = 0; pass < 4 * kPushFrames && block->Stage == 0; ++pass) Passes(1);
            Hold(push.key, false);
            Passes(SlidePasses(IsVertical(push.side)));
            ASSERT_EQ(0, block->Stage) << "at rest after the slide";
        }
        EXPECT_FLOAT_EQ(x0 + std::lround(Game.TileWidth), block->XPos) << "one cell east";
        EXPECT_FLOAT_EQ(y0 - std::lround(Game.TileHeight), block->YPos) << "one cell north";
    }
}

// The hero's colour on two probes at once, painted by hand: the first side
// of top, right, bottom, left that he touches decides, and a wall beyond it
// ends the push for that frame, even when the way from another side he
// touches is free.
TEST_F(BlockTest, TwoSidesPressedAtOnceTheFirstDecides) {
    struct Case {
        const char* why;
        int column, row;
        bool across;    // right and left pressed, not top and bottom
        int counted;    // pushes counted in the frame
        int direction;  // where the count sends it
    } const cases[] = {
        {"top and bottom at (4,5), a wall south of it: nothing", 4, 5, false, 0, 0},
        {"top and bottom at (7,4), free both ways: south, away from the top", 7, 4, false, 1, kSouth},
        {"right and left at (5,2), a wall west of it: nothing", 5, 2, true, 0, 0},
        {"right and left at (8,2), a wall east of it: west, away from the right", 8, 2, true, 1, kWest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Special* block = PutBlock({"L3-5", "SBloc", c.column, c.row, kNorth});
        ASSERT_NE(nullptr, block);
        HeroAt(11, 2);  // away from the block: only the painted probes touch it
        Passes(1);      // the room, the hero and the block on the collision image
        int slot = 0;
        for (int i = 1; i <= kSlots && slot == 0; ++i)
            if (&Specials(i) == block) slot = i;
        ASSERT_EQ(0, block->Counter);
        const float reach = (c.across ? Game.TileWidth : Game.TileHeight) / 2 - 1 + 5;
        ImageSetDest(CollisionImage);
        for (const float side : {-reach, reach}) {
            const float px = block->XPos + (c.across ? side : 0), py = block->YPos + (c.across ? 0 : side);
            DrawLine(px - 1, py - 1, px + 1, py + 1, ColorRgb(0, Collide::HeroGreen, 1), LineMode::BoxFill);
        }
        PushBlock(slot);
        EXPECT_EQ(c.counted, block->Counter);
        EXPECT_EQ(c.direction, block->Direction);
    }
}

// Pressed toward a wall in the next cell, the block counts nothing.
TEST_F(BlockTest, AWallBeyondStopsThePush) {
    struct Case {
        BlockPlace at;
        const char* why;
    } const cases[] = {
        {{"L4-6", "MBloc", 3, 3, kWest}, "walls east and west of (3,3): from the west it would go east into one"},
        {{"L3-5", "SBloc", 4, 5, kNorth}, "a wall south of (4,5): from the north it would go south into it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Special* block = PutBlock(c.at);
        ASSERT_NE(nullptr, block);
        Passes(40);
        EXPECT_EQ(0, block->Counter);
        EXPECT_EQ(0, block->Stage);
    }
}

// The block that slides again and again is never pushed into the room's first
// or last row or column: against the wall no push could bring it back to the
// switch, and L3-5 opens by nothing else. The block that slides once opens the
// room itself wherever it comes to rest, so it may go there.
TEST_F(BlockTest, TheRepeatableBlockIsNotPushedAgainstTheRoomsWall) {
    struct Case {
        BlockPlace at;
        bool counts;
    } const cases[] = {
        {{"L3-5", "SBloc", 2, 4, kEast}, false},   // west into column 1
        {{"L3-5", "SBloc", 11, 4, kWest}, false},  // east into column 12
        {{"L3-5", "SBloc", 6, 2, kSouth}, false},  // north into row 1
        {{"L3-5", "SBloc", 6, 6, kNorth}, false},  // south into row 7
        {{"L3-5", "SBloc", 3, 4, kEast}, true},    // west into column 2
        {{"L3-5", "SBloc", 6, 3, kSouth}, true},   // north into row 2
        {{"L3-5", "SBloc", 10, 4, kWest}, true},   // east into column 11
        {{"L3-5", "SBloc", 6, 5, kNorth}, true},   // south into row 6
        {{"L7-5", "MBloc", 2, 6, kEast}, true},    // west into column 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.at.code) + " at " + std::to_string(c.at.column) + "," + std::to_string(c.at.row));
        Special* block = PutBlock(c.at);
        ASSERT_NE(nullptr, block);
        Passes(10);
        EXPECT_EQ(c.counts, block->Counter > 0);
        EXPECT_EQ(0, block->Stage);
    }
}

TEST_F(BlockTest, EveryBlockOfTheRoomIsSolidAndDrawn) {
    Enter("L3-5", "SBloc");
    HeroAt(10, 6);
    SpawnSprite("SBloc", CentreX(9), CentreY(4), 0, static_cast<float>(Game.TileBase + 10), 0, 0);
    Passes(1);
    int blocks = 0;
    for (int i = 1; i <= kSlots; ++i) {
        const Special& b = Specials(i);
        if (b.Active != 1 || b.Name != "SBloc") continue;
        ++blocks;
        const auto at = [&b](Handle image) {
            return ImagePixels(image)[static_cast<std::size_t>(b.YPos) * static_cast<std::size_t>(ImageWidth(image)) +
                                      static_cast<std::size_t>(b.XPos)];
        };
        const Colour solid = at(CollisionImage);
        EXPECT_EQ(20, ColorRed(solid)) << "block in slot " << i;
        EXPECT_EQ(i, ColorBlue(solid)) << "block in slot " << i;
        EXPECT_NE(0, ColorAlpha(at(SpriteLayer))) << "block in slot " << i << " drawn";
    }
    EXPECT_EQ(2, blocks);
    EXPECT_EQ(0, Game.BlockToDraw);
}

}  // namespace
